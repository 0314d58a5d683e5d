/*
 * Builds SDL key presses in memory and checks which key string each one gives and which of them
 * toggle full screen. A key string is a single control character, a zero byte followed by a scan
 * code, or empty where the character arrives as text input. The table behind named_key_at is
 * compared with SDL's own scan code constants.
 */
#include "screen/sdl/key_events.h"

#include <gtest/gtest.h>

namespace {

using screen::sdl::is_fullscreen_toggle;
using screen::sdl::key_of_press;

// Only the scan code and the modifiers are filled in; the key symbol stays zero, so the results
// cannot rest on it.
SDL_KeyboardEvent press(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_KeyboardEvent event{};
    event.type = SDL_KEYDOWN;
    event.keysym.scancode = scancode;
    event.keysym.mod = mod;
    return event;
}

// Built from a list of characters, as a plain C string would end at the leading zero. F12's 134
// turns negative where char is signed, but the byte stays the same.
std::string scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

TEST(KeyEvents, KeysWithoutTextGiveTheirCodes) {
    const struct {
        SDL_Scancode scancode;
        Uint16 mod;
        std::string key;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, "\x1b"},
        {SDL_SCANCODE_RETURN, KMOD_NONE, "\r"},
        {SDL_SCANCODE_KP_ENTER, KMOD_NUM, "\r"},
        {SDL_SCANCODE_BACKSPACE, KMOD_NONE, "\b"},
        {SDL_SCANCODE_TAB, KMOD_NONE, "\t"},
        {SDL_SCANCODE_F1, KMOD_NONE, scan(59)},
        {SDL_SCANCODE_F10, KMOD_NONE, scan(68)},
        {SDL_SCANCODE_F12, KMOD_NONE, scan(134)},
        {SDL_SCANCODE_HOME, KMOD_NONE, scan(71)},
        {SDL_SCANCODE_UP, KMOD_NONE, scan(72)},
        {SDL_SCANCODE_PAGEUP, KMOD_NONE, scan(73)},
        {SDL_SCANCODE_LEFT, KMOD_NONE, scan(75)},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, scan(77)},
        {SDL_SCANCODE_END, KMOD_NONE, scan(79)},
        {SDL_SCANCODE_DOWN, KMOD_NONE, scan(80)},
        {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, scan(81)},
        {SDL_SCANCODE_INSERT, KMOD_NONE, scan(82)},
        {SDL_SCANCODE_DELETE, KMOD_NONE, scan(83)},
        // The keypad without Num Lock is a set of cursor keys.
        {SDL_SCANCODE_KP_8, KMOD_NONE, scan(72)},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, scan(83)},
        // Keys whose character comes through text input give nothing here.
        {SDL_SCANCODE_KP_8, KMOD_NUM, ""},
        {SDL_SCANCODE_A, KMOD_NONE, ""},
        {SDL_SCANCODE_SPACE, KMOD_NONE, ""},
        {SDL_SCANCODE_5, KMOD_NONE, ""},
        {SDL_SCANCODE_LSHIFT, KMOD_NONE, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(key_of_press(press(c.scancode, c.mod)), c.key) << SDL_GetScancodeName(c.scancode);
    }
}

// The key table's positions are SDL's scan codes, for every key of a run as much as for the
// ones named above.
TEST(KeyEvents, TheKeyTableSitsWhereSdlPutsEachKey) {
    using screen::named_key_at;
    using screen::NamedKey;
    // Counts on the enumerators of a run having consecutive values, as SDL's scan codes have.
    auto after = [](NamedKey first, int steps) {
        return static_cast<NamedKey>(static_cast<int>(first) + steps);
    };
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(named_key_at(SDL_SCANCODE_F1 + i), after(NamedKey::f1, i)) << i;
    }
    // SDL puts keypad 0 after keypad 9, not before 1, so the run covers 1 to 9 and 0 is checked by
    // itself.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(named_key_at(SDL_SCANCODE_KP_1 + i), after(NamedKey::keypad_1, i)) << i;
    }
    EXPECT_EQ(named_key_at(SDL_SCANCODE_KP_0), NamedKey::keypad_0);
    EXPECT_EQ(named_key_at(SDL_SCANCODE_KP_PERIOD), NamedKey::keypad_period);
    EXPECT_EQ(named_key_at(SDL_SCANCODE_KP_ENTER), NamedKey::enter);
    EXPECT_EQ(named_key_at(SDL_SCANCODE_ESCAPE), NamedKey::escape);
    EXPECT_EQ(named_key_at(0), std::nullopt);
}

TEST(KeyEvents, FullScreenTogglesAreAltEnterAndF11Only) {
    EXPECT_TRUE(is_fullscreen_toggle(press(SDL_SCANCODE_RETURN, KMOD_LALT)));
    EXPECT_TRUE(is_fullscreen_toggle(press(SDL_SCANCODE_F11)));
    EXPECT_FALSE(is_fullscreen_toggle(press(SDL_SCANCODE_RETURN)));
    // Alt must not turn just any key into a toggle, nor must Enter without it, which is a key for
    // the program.
    EXPECT_FALSE(is_fullscreen_toggle(press(SDL_SCANCODE_F10, KMOD_LALT)));
}

}  // namespace
