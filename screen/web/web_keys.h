// Key strings of the browser's key events, the same the desktop back end gives.
#pragma once

#include <string>
#include <string_view>

namespace screen::web {

// The key string of a KeyboardEvent.key value (UTF-8): a named key without a character, or
// one character in code page 437. "" for keys the program leaves to the browser (modifier
// keys, F5, F11, F12, dead keys, characters outside code page 437).
std::string key_string_of_event(std::string_view key_name);

}  // namespace screen::web
