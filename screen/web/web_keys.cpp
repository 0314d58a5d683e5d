/*
 * Translates between browser key names and the program's key strings, trying the key table first
 * in both directions and converting what it does not name as text.
 */
#include "screen/web/web_keys.h"

#include <vector>

#include "screen/cp437.h"
#include "screen/key_strings.h"

namespace screen::web {

namespace {

// A key value that is one character (not a name such as "Shift" or "Dead").
bool is_one_character(std::string_view utf8) {
    int starts = 0;
    for (const char c : utf8) {
        // Continuation bytes are 10xxxxxx and are not counted, so é (C3 A9) counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++starts;
    }
    return starts == 1;
}

}  // namespace

std::string key_string_of_event(std::string_view key_name) {
    if (const auto key = named_key_called(key_name)) return key_string_of(*key, false);
    if (!is_one_character(key_name)) return {};
    std::vector<std::string> keys = keys_of_text(key_name);
    return keys.size() == 1 ? keys.front() : std::string{};
}

std::string event_name_of_key(std::string_view key) {
    if (const auto named = named_key_giving(key)) {
        // The named key's value is its row index, so the table must keep that order.
        const std::string_view name = key_rows()[static_cast<size_t>(*named)].browser_name;
        if (!name.empty()) return std::string(name);
    }
    return cp437_to_utf8(key);
}

}  // namespace screen::web
