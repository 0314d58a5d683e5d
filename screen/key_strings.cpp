/*
 * Maps named keys, keyboard positions, browser names and UTF-8 text to and from key strings. One
 * constant table serves the named keys: key_string_of indexes it by the enum value, while the
 * three lookups scan it from the top and return the first match. Text takes another path, decoded
 * one code point at a time and turned into code page 437 bytes.
 */
#include "screen/key_strings.h"

#include <optional>

#include "screen/cp437.h"

namespace screen {

namespace {

// Built from a character list because a plain literal would end at its leading zero. F1 gives the
// two bytes 0 and 59.
std::string scan_key(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

using enum NamedKey;

// The keypad keys give their cursor key's scan code, but only without Num Lock; keypad 5 has
// none. F5, F11 and F12 stay the browser's: reload, full screen, developer tools.
constexpr KeyRow rows[] = {
    {escape, '\x1b', 0, {41, 0}, "Escape"},
    {enter, '\r', 0, {40, 88}, "Enter"},
    {backspace, '\b', 0, {42, 0}, "Backspace"},
    {tab, '\t', 0, {43, 0}, "Tab"},
    {f1, 0, 59, {58, 0}, "F1"},
    {f2, 0, 60, {59, 0}, "F2"},
    {f3, 0, 61, {60, 0}, "F3"},
    {f4, 0, 62, {61, 0}, "F4"},
    {f5, 0, 63, {62, 0}, ""},
    {f6, 0, 64, {63, 0}, "F6"},
    {f7, 0, 65, {64, 0}, "F7"},
    {f8, 0, 66, {65, 0}, "F8"},
    {f9, 0, 67, {66, 0}, "F9"},
    {f10, 0, 68, {67, 0}, "F10"},
    {f11, 0, 133, {68, 0}, ""},
    {f12, 0, 134, {69, 0}, ""},
    {home, 0, 71, {74, 0}, "Home"},
    {up, 0, 72, {82, 0}, "ArrowUp"},
    {page_up, 0, 73, {75, 0}, "PageUp"},
    {left, 0, 75, {80, 0}, "ArrowLeft"},
    {right, 0, 77, {79, 0}, "ArrowRight"},
    {end, 0, 79, {77, 0}, "End"},
    {down, 0, 80, {81, 0}, "ArrowDown"},
    {page_down, 0, 81, {78, 0}, "PageDown"},
    {insert, 0, 82, {73, 0}, "Insert"},
    {delete_key, 0, 83, {76, 0}, "Delete"},
    {keypad_0, 0, 82, {98, 0}, ""},
    {keypad_1, 0, 79, {89, 0}, ""},
    {keypad_2, 0, 80, {90, 0}, ""},
    {keypad_3, 0, 81, {91, 0}, ""},
    {keypad_4, 0, 75, {92, 0}, ""},
    {keypad_5, 0, 0, {93, 0}, ""},
    {keypad_6, 0, 77, {94, 0}, ""},
    {keypad_7, 0, 71, {95, 0}, ""},
    {keypad_8, 0, 72, {96, 0}, ""},
    {keypad_9, 0, 73, {97, 0}, ""},
    {keypad_period, 0, 83, {99, 0}, ""},
};

constexpr bool in_key_order() {
    for (size_t i = 0; i < std::size(rows); ++i) {
        if (static_cast<size_t>(rows[i].key) != i) return false;
    }
    // The loop alone would accept a table whose last rows are missing; the count rules that out.
    return std::size(rows) == static_cast<size_t>(keypad_period) + 1;
}
static_assert(in_key_order(), "one row per NamedKey, in its order");

// Relies on the keypad keys standing together in NamedKey, from keypad_0 to keypad_period.
bool is_keypad(NamedKey key) { return key >= keypad_0 && key <= keypad_period; }

// The next code point of a UTF-8 text, or nullopt for a malformed sequence (skipped).
std::optional<char32_t> next_code_point(std::string_view text, size_t& at) {
    // The lead byte is consumed even when malformed, so a caller's loop always moves on.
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
        // The offending byte is not consumed and is read next as a lead: C3 41 loses the C3 but
        // still gives "A".
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        c = (c << 6) | (next & 0x3F);
        ++at;
    }
    return c;
}

}  // namespace

std::span<const KeyRow> key_rows() { return rows; }

std::optional<NamedKey> named_key_at(int usb_usage) {
    for (const KeyRow& row : rows) {
        // Zero fills the unused second usage, so without the check usage 0 would match the first
        // row, Escape.
        if (usb_usage != 0 && (row.usb_usages[0] == usb_usage || row.usb_usages[1] == usb_usage))
            return row.key;
    }
    return std::nullopt;
}

std::optional<NamedKey> named_key_called(std::string_view browser_name) {
    for (const KeyRow& row : rows) {
        if (!browser_name.empty() && row.browser_name == browser_name) return row.key;
    }
    return std::nullopt;
}

std::optional<NamedKey> named_key_giving(std::string_view key_string) {
    for (const KeyRow& row : rows) {
        // Cursor rows stand before keypad rows, so 0 and 72 gives up, not keypad_8. An empty
        // string would otherwise match keypad_5.
        if (!key_string.empty() && key_string_of(row.key, false) == key_string) return row.key;
    }
    return std::nullopt;
}

std::string key_string_of(NamedKey key, bool num_lock) {
    const KeyRow& row = rows[static_cast<size_t>(key)];
    if (row.character != 0) return std::string(1, row.character);
    if (row.scan_code == 0 || (is_keypad(key) && num_lock)) return {};
    return scan_key(row.scan_code);
}

std::vector<std::string> keys_of_text(std::string_view utf8) {
    std::vector<std::string> keys;
    size_t at = 0;
    while (at < utf8.size()) {
        const auto c = next_code_point(utf8, at);
        // Drops line breaks and tabs too, so a text never yields Enter or Tab.
        if (!c || *c < 0x20) continue;
        const int byte = unicode_to_cp437(*c);
        if (byte >= 0) keys.emplace_back(1, static_cast<char>(byte));
    }
    return keys;
}

}  // namespace screen
