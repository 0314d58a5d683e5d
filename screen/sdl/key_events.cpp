#include "screen/sdl/key_events.h"

#include <optional>

#include "screen/cp437.h"

namespace screen::sdl {

namespace {

std::string scan_key(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// PC scan codes of the keys without a character.
std::optional<int> pc_scan_code(SDL_Scancode code, bool num_lock) {
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) return 59 + (code - SDL_SCANCODE_F1);
    switch (code) {
        case SDL_SCANCODE_F11:
            return 133;
        case SDL_SCANCODE_F12:
            return 134;
        case SDL_SCANCODE_HOME:
            return 71;
        case SDL_SCANCODE_UP:
            return 72;
        case SDL_SCANCODE_PAGEUP:
            return 73;
        case SDL_SCANCODE_LEFT:
            return 75;
        case SDL_SCANCODE_RIGHT:
            return 77;
        case SDL_SCANCODE_END:
            return 79;
        case SDL_SCANCODE_DOWN:
            return 80;
        case SDL_SCANCODE_PAGEDOWN:
            return 81;
        case SDL_SCANCODE_INSERT:
            return 82;
        case SDL_SCANCODE_DELETE:
            return 83;
        default:
            break;
    }
    // Without Num Lock the keypad is a second set of cursor keys; with it, its digits
    // come through text input.
    if (num_lock) return std::nullopt;
    switch (code) {
        case SDL_SCANCODE_KP_7:
            return 71;
        case SDL_SCANCODE_KP_8:
            return 72;
        case SDL_SCANCODE_KP_9:
            return 73;
        case SDL_SCANCODE_KP_4:
            return 75;
        case SDL_SCANCODE_KP_6:
            return 77;
        case SDL_SCANCODE_KP_1:
            return 79;
        case SDL_SCANCODE_KP_2:
            return 80;
        case SDL_SCANCODE_KP_3:
            return 81;
        case SDL_SCANCODE_KP_0:
            return 82;
        case SDL_SCANCODE_KP_PERIOD:
            return 83;
        default:
            return std::nullopt;
    }
}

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

bool is_fullscreen_toggle(const SDL_KeyboardEvent& event) {
    const SDL_Scancode code = event.keysym.scancode;
    return code == SDL_SCANCODE_F11 ||
           ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
            (event.keysym.mod & KMOD_ALT));
}

std::string key_of_press(const SDL_KeyboardEvent& event) {
    // By position, as scan codes are: these keys mean the same on every layout.
    switch (event.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
            return "\x1b";
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return "\r";
        case SDL_SCANCODE_BACKSPACE:
            return "\b";
        case SDL_SCANCODE_TAB:
            return "\t";
        default:
            break;
    }
    const auto code = pc_scan_code(event.keysym.scancode, (event.keysym.mod & KMOD_NUM) != 0);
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

}  // namespace screen::sdl
