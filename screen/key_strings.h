// Key strings of keys as every back end delivers them: characters as code page 437 bytes,
// keys without a character by name, so that a platform only maps its own key codes to names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace screen {

enum class NamedKey {
    escape,
    enter,
    backspace,
    tab,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    home,
    up,
    page_up,
    left,
    right,
    end,
    down,
    page_down,
    insert,
    delete_key,
    keypad_0,
    keypad_1,
    keypad_2,
    keypad_3,
    keypad_4,
    keypad_5,
    keypad_6,
    keypad_7,
    keypad_8,
    keypad_9,
    keypad_period,
};

// Escape, Enter, Backspace and Tab as their characters, function and cursor keys as 0 and
// the PC scan code. A keypad key gives its cursor key without Num Lock and "" with it (its
// digit then comes as a character); keypad 5 without Num Lock gives "".
std::string key_string_of(NamedKey key, bool num_lock);

// One key string per character of a UTF-8 text; control characters, malformed sequences and
// characters outside code page 437 are skipped.
std::vector<std::string> keys_of_text(std::string_view utf8);

}  // namespace screen
