// Key strings of the browser's key events, the same the desktop back end gives, and the events
// that give a key string.
#pragma once

#include <string>
#include <string_view>

namespace screen::web {

// The key string of a KeyboardEvent.key value (UTF-8): a named key without a character, or
// one character in code page 437. "" for keys the program leaves to the browser (modifier
// keys, F5, F11, F12, dead keys, characters outside code page 437).
std::string key_string_of_event(std::string_view key_name);

// The other way: the KeyboardEvent.key value (UTF-8) of the key that gives a key string, from
// the key table's browser names for keys without a character.
std::string event_name_of_key(std::string_view key);

}  // namespace screen::web
