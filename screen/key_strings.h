// Key strings of keys as every back end delivers them: characters as code page 437 bytes,
// keys without a character by name, so that a platform only maps its own key codes to names.
#pragma once

#include <array>
#include <optional>
#include <span>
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

// The keys without a character in one table, one row per NamedKey in its order: the key
// string each gives, where it sits on the keyboard (its USB usage numbers, which SDL's scan
// codes are) and what the browser's key events call it. The back ends read it; none keeps
// codes or names of its own.
struct KeyRow {
    NamedKey key;
    char character;                 // the key string's one byte; 0: a scan code instead
    int scan_code;                  // the PC scan code after the 0; 0: no key string
    std::array<int, 2> usb_usages;  // 0: no further one
    std::string_view browser_name;  // KeyboardEvent.key; "": the browser keeps the key, or
                                    // names it after what it types (the keypad)
};
std::span<const KeyRow> key_rows();

// The key at a keyboard position (a USB usage number), or nullopt for one that types a
// character or that the program has no use for.
std::optional<NamedKey> named_key_at(int usb_usage);
// The key a browser's KeyboardEvent.key names, or nullopt.
std::optional<NamedKey> named_key_called(std::string_view browser_name);
// The named key whose key string (without Num Lock) this is, or nullopt for a character's. Of a
// cursor key and the keypad key that gives the same, the cursor key.
std::optional<NamedKey> named_key_giving(std::string_view key_string);

// Escape, Enter, Backspace and Tab as their characters, function and cursor keys as 0 and
// the PC scan code. A keypad key gives its cursor key without Num Lock and "" with it (its
// digit then comes as a character); keypad 5 without Num Lock gives "".
std::string key_string_of(NamedKey key, bool num_lock);

// One key string per character of a UTF-8 text; control characters, malformed sequences and
// characters outside code page 437 are skipped.
std::vector<std::string> keys_of_text(std::string_view utf8);

}  // namespace screen
