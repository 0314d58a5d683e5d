#include "screen/key_strings.h"

#include <optional>

#include "screen/cp437.h"

namespace screen {

namespace {

std::string scan_key(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// PC scan codes of the cursor block; the keypad without Num Lock is a second set of them.
std::optional<int> cursor_scan_code(NamedKey key) {
    switch (key) {
        case NamedKey::home:
        case NamedKey::keypad_7:
            return 71;
        case NamedKey::up:
        case NamedKey::keypad_8:
            return 72;
        case NamedKey::page_up:
        case NamedKey::keypad_9:
            return 73;
        case NamedKey::left:
        case NamedKey::keypad_4:
            return 75;
        case NamedKey::right:
        case NamedKey::keypad_6:
            return 77;
        case NamedKey::end:
        case NamedKey::keypad_1:
            return 79;
        case NamedKey::down:
        case NamedKey::keypad_2:
            return 80;
        case NamedKey::page_down:
        case NamedKey::keypad_3:
            return 81;
        case NamedKey::insert:
        case NamedKey::keypad_0:
            return 82;
        case NamedKey::delete_key:
        case NamedKey::keypad_period:
            return 83;
        default:
            return std::nullopt;
    }
}

bool is_keypad(NamedKey key) { return key >= NamedKey::keypad_0 && key <= NamedKey::keypad_period; }

// The next code point of a UTF-8 text, or nullopt for a malformed sequence (skipped).
std::optional<char32_t> next_code_point(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = 0;
    char32_t c = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        extra = 3;
        c = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0x80) {
        return std::nullopt;
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(text[at]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
        ++at;
    }
    return c;
}

}  // namespace

std::string key_string_of(NamedKey key, bool num_lock) {
    switch (key) {
        case NamedKey::escape:
            return "\x1b";
        case NamedKey::enter:
            return "\r";
        case NamedKey::backspace:
            return "\b";
        case NamedKey::tab:
            return "\t";
        case NamedKey::f11:
            return scan_key(133);
        case NamedKey::f12:
            return scan_key(134);
        default:
            break;
    }
    if (key >= NamedKey::f1 && key <= NamedKey::f10) {
        return scan_key(59 + (static_cast<int>(key) - static_cast<int>(NamedKey::f1)));
    }
    if (is_keypad(key) && num_lock) return {};
    const auto code = cursor_scan_code(key);
    return code ? scan_key(*code) : std::string{};
}

std::vector<std::string> keys_of_text(std::string_view utf8) {
    std::vector<std::string> keys;
    size_t at = 0;
    while (at < utf8.size()) {
        const auto c = next_code_point(utf8, at);
        if (!c || *c < 0x20) continue;
        const int byte = unicode_to_cp437(*c);
        if (byte >= 0) keys.emplace_back(1, static_cast<char>(byte));
    }
    return keys;
}

}  // namespace screen
