#include "tests/window/harness/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace window_testing {

namespace {

constexpr double start_timeout = 10;
constexpr double poll_interval = 0.01;
// How long a window manager may take to make a new window active.
constexpr double manager_timeout = 5;

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

DisplayHandle connect(const std::string& display) {
    return DisplayHandle(XOpenDisplay(display.c_str()));
}

// Reads the display number that the server writes when it is ready.
std::optional<std::string> read_display_number(int fd, double seconds) {
    std::string text;
    const double until = now_seconds() + seconds;
    while (now_seconds() < until) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1) return std::nullopt;
        if (c == '\n') return text;
        text += c;
    }
    return std::nullopt;
}

// The keysyms of a text's characters: Latin-1 ones are their code point, the rest are
// offset into the Unicode range.
std::vector<unsigned long> keysyms_of_text(const std::string& utf8) {
    std::vector<unsigned long> keysyms;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        unsigned long code = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        if (code >= 0x20) keysyms.push_back(code < 0x100 ? code : 0x1000000 | code);
        i += length;
    }
    return keysyms;
}

}  // namespace

XServer::XServer(int width, int height) : width_(width), height_(height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // The server picks a free display itself and names it on the pipe. -noreset keeps the
    // keymap when the last client leaves; -br gives a black root, so no old pixels linger.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = Process({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                       "-noreset", "-br", "-nolisten", "tcp"},
                      {});
    close(fds[1]);
    const auto number = read_display_number(fds[0], start_timeout);
    close(fds[0]);
    if (!number) return;
    display_ = ":" + *number;
    // No key bindings of its own: it would take F11, Alt+Tab and the like from the program.
    window_manager_ =
        Process({"matchbox-window-manager", "-use_titlebar", "no", "-kbdconfig", "/dev/null"},
                {{{"DISPLAY", display_}}, "", ""});
    ok_ = wait_for_window_manager(start_timeout);
}

XServer::~XServer() {
    window_manager_.stop();
    server_.stop();
}

bool XServer::wait_for_window_manager(double seconds) {
    const double until = now_seconds() + seconds;
    while (now_seconds() < until) {
        if (auto d = connect(display_)) {
            const Atom check = XInternAtom(d.get(), "_NET_SUPPORTING_WM_CHECK", True);
            if (check != None) {
                Atom type = None;
                int format = 0;
                unsigned long items = 0, after = 0;
                unsigned char* data = nullptr;
                const bool found = XGetWindowProperty(d.get(), DefaultRootWindow(d.get()), check, 0,
                                                      1, False, XA_WINDOW, &type, &format, &items,
                                                      &after, &data) == Success &&
                                   items == 1;
                if (data) XFree(data);
                if (found) return true;
            }
        }
        sleep_seconds(0.02);
    }
    return false;
}

namespace {

// Windows vanish between the questions asked about them; Xlib's own handler would end the
// test at the first such error.
int ignore_error(Display*, XErrorEvent*) { return 0; }

bool viewable(Display* d, Window w) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable;
}

// The first window under `parent`, at any depth (a window manager frames its clients), that
// `wanted` picks and that is on the screen.
Window find_viewable(Display* d, Window parent,
                     const std::function<bool(Display*, Window)>& wanted) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        if (wanted(d, children[i]) && viewable(d, children[i])) found = children[i];
        if (!found) found = find_viewable(d, children[i], wanted);
    }
    if (children) XFree(children);
    return found;
}

Window active_window(Display* d) {
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    Window window = 0;
    if (XGetWindowProperty(d, DefaultRootWindow(d), active, 0, 1, False, XA_WINDOW, &type, &format,
                           &items, &after, &data) == Success &&
        data && items == 1) {
        window = *reinterpret_cast<const Window*>(data);
    }
    if (data) XFree(data);
    return window;
}

// Polled often from the test's own connection, which asks and changes nothing: a window that
// lives for a second is not missed between two looks, and no focus moves.
std::optional<std::string> wait_for_viewable(const std::string& display, Process& window_manager,
                                             const std::function<bool(Display*, Window)>& wanted,
                                             double seconds) {
    auto d = connect(display);
    if (!d) return std::nullopt;
    const auto previous = XSetErrorHandler(ignore_error);
    const double until = now_seconds() + seconds;
    Window found = 0;
    while (!found && now_seconds() < until) {
        found = find_viewable(d.get(), DefaultRootWindow(d.get()), wanted);
        if (!found) sleep_seconds(poll_interval);
    }
    // A window manager gives the focus to a new window once it has framed it; keys sent
    // before that would go where the focus was. So the window is handed over once the
    // manager made it active, or once it is gone again, or after a while if it never does.
    const double managed_until = std::min(until, now_seconds() + manager_timeout);
    while (found && window_manager.running() && now_seconds() < managed_until &&
           active_window(d.get()) != found && viewable(d.get(), found)) {
        sleep_seconds(poll_interval);
    }
    XSync(d.get(), False);
    XSetErrorHandler(previous);
    if (!found) return std::nullopt;
    return std::to_string(found);
}

}  // namespace

std::optional<std::string> XServer::wait_for_window(const std::string& name, double seconds) {
    return wait_for_viewable(
        display_, window_manager_,
        [&](Display* d, Window w) {
            char* title = nullptr;
            const bool found = XFetchName(d, w, &title) && title &&
                               std::string(title).find(name) != std::string::npos;
            if (title) XFree(title);
            return found;
        },
        seconds);
}

std::optional<std::string> XServer::wait_for_window_of_class(const std::string& class_name,
                                                             double seconds) {
    return wait_for_viewable(
        display_, window_manager_,
        [&](Display* d, Window w) {
            XClassHint hint{};
            if (!XGetClassHint(d, w, &hint)) return false;
            const bool found = hint.res_name && class_name == hint.res_name;
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
            return found;
        },
        seconds);
}

bool XServer::window_of_class_exists(const std::string& class_name) {
    const auto out = run_command({"xdotool", "search", "--classname", "^" + class_name + "$"},
                                 {{"DISPLAY", display_}}, 5);
    return out && !out->empty();
}

bool XServer::window_exists(const std::string& name) {
    const auto out = run_command({"xdotool", "search", "--name", name}, {{"DISPLAY", display_}}, 5);
    return out && !out->empty();
}

std::optional<WindowGeometry> XServer::geometry(const std::string& window) {
    auto d = connect(display_);
    if (!d) return std::nullopt;
    const Window w = std::strtoul(window.c_str(), nullptr, 10);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d.get(), w, &attributes)) return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d.get(), w, DefaultRootWindow(d.get()), 0, 0, &x, &y, &child);
    return WindowGeometry{x, y, attributes.width, attributes.height};
}

bool XServer::is_fullscreen(const std::string& window) {
    auto d = connect(display_);
    if (!d) return false;
    const Atom state = XInternAtom(d.get(), "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(d.get(), "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d.get(), std::strtoul(window.c_str(), nullptr, 10), state, 0, 64, False,
                           XA_ATOM, &type, &format, &items, &after, &data) == Success &&
        data) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < items; ++i) found = found || atoms[i] == fullscreen;
    }
    if (data) XFree(data);
    return found;
}

// xdotool sends a key whose keysym the keymap lacks by binding it to a spare keycode for that
// one key and unbinding it at once; a program that reads the event after the unbinding, as a
// busy machine makes it, sees another key or none. So every keysym a test sends is bound once,
// to a keycode of its own, before the keys go.
bool XServer::bind_keysyms(const std::vector<unsigned long>& keysyms) {
    auto d = connect(display_);
    if (!d) return false;
    int first = 0, last = 0;
    XDisplayKeycodes(d.get(), &first, &last);
    int per_keycode = 0;
    KeySym* map =
        XGetKeyboardMapping(d.get(), static_cast<KeyCode>(first), last - first + 1, &per_keycode);
    if (!map) return false;
    auto unused = [&](int code) {
        for (int i = 0; i < per_keycode; ++i)
            if (map[(code - first) * per_keycode + i] != NoSymbol) return false;
        return true;
    };
    bool bound = true;
    int spare = last;
    for (const KeySym keysym : keysyms) {
        if (keysym == NoSymbol || XKeysymToKeycode(d.get(), keysym) != 0) continue;
        while (spare >= first && !unused(spare)) --spare;
        if (spare < first) {
            bound = false;
            break;
        }
        KeySym lower = 0, upper = 0;
        XConvertCase(keysym, &lower, &upper);
        KeySym pair[2] = {lower, upper};
        XChangeKeyboardMapping(d.get(), spare, 2, pair, 1);
        XSync(d.get(), False);
        map[(spare - first) * per_keycode] = lower;
    }
    XFree(map);
    return bound;
}

bool XServer::focus(const std::string& window) {
    return run_command({"xdotool", "windowfocus", window}, {{"DISPLAY", display_}}, 5).has_value();
}

// Keys go through the XTEST extension to the focused window, as a keyboard's do: events
// sent to a window directly are marked as sent, and programs may rightly ignore them.
bool XServer::send_keys(const std::string& window, const std::vector<std::string>& keys) {
    if (!focus(window)) return false;
    std::vector<unsigned long> keysyms;
    for (const auto& key : keys) {
        if (key.starts_with("--")) continue;
        keysyms.push_back(XStringToKeysym(key.substr(key.rfind('+') + 1).c_str()));
    }
    if (!bind_keysyms(keysyms)) return false;
    std::vector<std::string> argv{"xdotool", "key", "--delay", "30"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    return run_command(argv, {{"DISPLAY", display_}}, 20).has_value();
}

bool XServer::type_text(const std::string& window, const std::string& utf8) {
    if (!focus(window)) return false;
    if (!bind_keysyms(keysyms_of_text(utf8))) return false;
    return run_command({"xdotool", "type", "--delay", "30", utf8}, {{"DISPLAY", display_}}, 20)
        .has_value();
}

bool XServer::request_close(const std::string& window) {
    auto d = connect(display_);
    if (!d) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::strtoul(window.c_str(), nullptr, 10);
    event.xclient.message_type = XInternAtom(d.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(d.get(), event.xclient.window, False, NoEventMask, &event) != 0;
    XSync(d.get(), False);
    return sent;
}

testing_support::Image XServer::screenshot() {
    testing_support::Image image;
    auto d = connect(display_);
    if (!d) return image;
    const Window root = DefaultRootWindow(d.get());
    XImage* shot = XGetImage(d.get(), root, 0, 0, width_, height_, AllPlanes, ZPixmap);
    if (!shot) return image;
    image.width = width_;
    image.height = height_;
    image.pixels.reserve(static_cast<size_t>(width_) * height_);
    const bool direct = shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(shot->data + y * shot->bytes_per_line);
        for (int x = 0; x < width_; ++x) {
            // Reading the 32-bit pixels directly is many times faster than asking for each.
            const unsigned long p = direct ? row[x] : XGetPixel(shot, x, y);
            image.pixels.push_back({static_cast<uint8_t>((p >> 16) & 0xFF),
                                    static_cast<uint8_t>((p >> 8) & 0xFF),
                                    static_cast<uint8_t>(p & 0xFF)});
        }
    }
    XDestroyImage(shot);
    return image;
}

}  // namespace window_testing
