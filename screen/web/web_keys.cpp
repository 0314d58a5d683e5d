#include "screen/web/web_keys.h"

#include <array>
#include <utility>
#include <vector>

#include "screen/key_strings.h"

namespace screen::web {

namespace {

// F5 (reload), F11 (full screen) and F12 (developer tools) stay the browser's.
constexpr std::array<std::pair<std::string_view, NamedKey>, 23> named_keys{{
    {"Escape", NamedKey::escape},
    {"Enter", NamedKey::enter},
    {"Backspace", NamedKey::backspace},
    {"Tab", NamedKey::tab},
    {"F1", NamedKey::f1},
    {"F2", NamedKey::f2},
    {"F3", NamedKey::f3},
    {"F4", NamedKey::f4},
    {"F6", NamedKey::f6},
    {"F7", NamedKey::f7},
    {"F8", NamedKey::f8},
    {"F9", NamedKey::f9},
    {"F10", NamedKey::f10},
    {"Home", NamedKey::home},
    {"ArrowUp", NamedKey::up},
    {"PageUp", NamedKey::page_up},
    {"ArrowLeft", NamedKey::left},
    {"ArrowRight", NamedKey::right},
    {"End", NamedKey::end},
    {"ArrowDown", NamedKey::down},
    {"PageDown", NamedKey::page_down},
    {"Insert", NamedKey::insert},
    {"Delete", NamedKey::delete_key},
}};

// A key value that is one character (not a name such as "Shift" or "Dead").
bool is_one_character(std::string_view utf8) {
    int starts = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++starts;
    }
    return starts == 1;
}

}  // namespace

std::string key_string_of_event(std::string_view key_name) {
    for (const auto& [name, key] : named_keys) {
        if (name == key_name) return key_string_of(key, false);
    }
    if (!is_one_character(key_name)) return {};
    std::vector<std::string> keys = keys_of_text(key_name);
    return keys.size() == 1 ? keys.front() : std::string{};
}

}  // namespace screen::web
