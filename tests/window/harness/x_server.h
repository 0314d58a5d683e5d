// A virtual X server of its own for a test, with a small window manager (full screen needs
// one), and what a test does in it: find windows, send keys, take screenshots.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/window/harness/process.h"

namespace window_testing {

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;  // the inside of the window, on the screen
};

class XServer {
public:
    // Starts the server on a free display with one screen of the given size; check ok().
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ok() const { return ok_; }
    const std::string& display() const { return display_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Waits until a window with this name is mapped; its X id.
    std::optional<std::string> wait_for_window(const std::string& name, double seconds);
    // Whether any window of that name is still there (mapped or not).
    bool window_exists(const std::string& name);
    // The same by the window's class, which a program keeps in every edition.
    std::optional<std::string> wait_for_window_of_class(const std::string& class_name,
                                                        double seconds);
    bool window_of_class_exists(const std::string& class_name);
    std::optional<WindowGeometry> geometry(const std::string& window);
    // Whether the window manager shows the window full screen (_NET_WM_STATE).
    bool is_fullscreen(const std::string& window);

    // xdotool key names, sent to the window one after the other.
    bool send_keys(const std::string& window, const std::vector<std::string>& keys);
    // Text typed into the window, character by character.
    bool type_text(const std::string& window, const std::string& utf8);
    // Asks the window to close, as its close button does.
    bool request_close(const std::string& window);

    testing_support::Image screenshot();

    // Signals the server or the window manager: SIGKILL for one that crashes, SIGSTOP for
    // one that hangs.
    void signal_server(int signal_number) { server_.signal(signal_number); }
    void signal_window_manager(int signal_number) { window_manager_.signal(signal_number); }
    // Ends the window manager and waits until it is gone, so that no window it managed is
    // still being handed back to the root when the test goes on.
    void stop_window_manager() { window_manager_.stop(); }

private:
    bool wait_for_window_manager(double seconds);
    bool focus(const std::string& window);
    bool bind_keysyms(const std::vector<unsigned long>& keysyms);

    int width_;
    int height_;
    std::string display_;
    Process server_;
    Process window_manager_;
    bool ok_ = false;
};

}  // namespace window_testing
