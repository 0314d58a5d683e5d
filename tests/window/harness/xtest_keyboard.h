// A keyboard for window tests that presses keys by their X keycodes through the XTEST
// extension, as a real keyboard's keys arrive, under a layout the test chooses and with Num
// Lock and Caps Lock under its control.
#pragma once

#include <string>

typedef struct _XDisplay Display;

namespace window_testing {

// The keycodes of the keys by position on a PC keyboard (the X server's evdev map), whatever
// the layout prints on them.
namespace keycode {
inline constexpr int escape = 9;
inline constexpr int top_row_1 = 10;  // 1 to 9, then 0 at 19
inline constexpr int left_shift = 50;
inline constexpr int caps_lock = 66;
inline constexpr int f1 = 67;
inline constexpr int f10 = 76;
inline constexpr int num_lock = 77;
}  // namespace keycode

class XTestKeyboard {
public:
    explicit XTestKeyboard(const std::string& display);
    ~XTestKeyboard();
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    bool ok() const { return display_ != nullptr; }

    // Lets the window have the keyboard.
    bool focus(const std::string& window);
    // Presses and releases a key, with Shift held down around it if asked, and a pause after
    // each event long enough for the program to take it in before the next comes; a flood
    // asks for none.
    void tap(int keycode, bool shift = false, double pause = 0.01);
    // Holds a key down for `seconds` while the server repeats it, as a real keyboard's
    // auto-repeat does: first after `delay_ms`, then every `interval_ms`.
    void hold(int keycode, double seconds, int delay_ms = 250, int interval_ms = 33);
    // Switches the lock by pressing its key when it is not yet as asked, as a user does;
    // true once the server's lock state is as asked.
    bool set_num_lock(bool on);
    bool set_caps_lock(bool on);

private:
    bool set_lock(unsigned mask, int keycode, bool on);

    Display* display_ = nullptr;
};

// Gives the server's keyboard a layout (and variant, "" for none), as setxkbmap does.
bool set_keyboard_layout(const std::string& display, const std::string& layout,
                         const std::string& variant);

}  // namespace window_testing
