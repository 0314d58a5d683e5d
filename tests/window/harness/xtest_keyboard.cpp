/*
 * Plays key presses by keycode through the XTEST extension, over one X connection kept for the
 * object's life. Events go to whichever window has the focus, so focus comes before tap or hold.
 * The lock setters share set_lock, which reads the server's state and uses tap to change it.
 * set_keyboard_layout needs no such object and runs setxkbmap instead.
 */
#include "tests/window/harness/xtest_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <vector>

#include "tests/window/harness/process.h"

namespace window_testing {

XTestKeyboard::XTestKeyboard(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    // Without the extension the connection is dropped, so a null display_ stands for both
    // failures; the key and focus methods need it non-null.
    if (display_ && !XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XTestKeyboard::~XTestKeyboard() {
    if (display_) XCloseDisplay(display_);
}

bool XTestKeyboard::focus(const std::string& window) {
    const Window id = std::strtoul(window.c_str(), nullptr, 10);
    XSetInputFocus(display_, id, RevertToParent, CurrentTime);
    // The sync makes the server handle the request first, so the answer below tells whether the
    // focus really moved.
    XSync(display_, False);
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display_, &focused, &revert);
    return focused == id;
}

void XTestKeyboard::tap(int keycode, bool shift, double pause) {
    std::vector<std::pair<int, bool>> events;
    if (shift) events.push_back({keycode::left_shift, true});
    events.push_back({keycode, true});
    events.push_back({keycode, false});
    if (shift) events.push_back({keycode::left_shift, false});
    for (const auto& [code, down] : events) {
        XTestFakeKeyEvent(display_, static_cast<unsigned>(code), down ? True : False, CurrentTime);
        XSync(display_, False);
        if (pause > 0) sleep_seconds(pause);
    }
}

void XTestKeyboard::hold(int keycode, double seconds, int delay_ms, int interval_ms) {
    XAutoRepeatOn(display_);
    // The server makes the repeats from a single press: held for 1 second with delay 500 and
    // interval 100, the key repeats about five times. The rate stays set afterwards.
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, static_cast<unsigned>(delay_ms),
                         static_cast<unsigned>(interval_ms));
    XTestFakeKeyEvent(display_, static_cast<unsigned>(keycode), True, CurrentTime);
    XSync(display_, False);
    sleep_seconds(seconds);
    XTestFakeKeyEvent(display_, static_cast<unsigned>(keycode), False, CurrentTime);
    XSync(display_, False);
}

bool XTestKeyboard::set_lock(unsigned mask, int keycode, bool on) {
    auto locked = [&] {
        XkbStateRec state{};
        XkbGetState(display_, XkbUseCoreKbd, &state);
        return (state.locked_mods & mask) != 0;
    };
    // A tap toggles the lock, so it is sent only when the state differs; the second reading
    // confirms it.
    if (locked() != on) tap(keycode);
    return locked() == on;
}

bool XTestKeyboard::set_num_lock(bool on) {
    // The modifier for Num Lock depends on the keymap, so it is looked up, while Caps Lock has the
    // fixed LockMask.
    return set_lock(XkbKeysymToModifiers(display_, XK_Num_Lock), keycode::num_lock, on);
}

bool XTestKeyboard::set_caps_lock(bool on) { return set_lock(LockMask, keycode::caps_lock, on); }

bool set_keyboard_layout(const std::string& display, const std::string& layout,
                         const std::string& variant) {
    std::vector<std::string> argv{"setxkbmap", "-display", display, "-layout", layout};
    if (!variant.empty()) argv.insert(argv.end(), {"-variant", variant});
    return run_command(argv, {}, 10).has_value();
}

}  // namespace window_testing
