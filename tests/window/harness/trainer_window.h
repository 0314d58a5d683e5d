// A program with a window, started in a test's own X server: its process, its window, what
// it printed on stderr, and the picture it shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "tests/support/picture.h"
#include "tests/window/harness/picture_sampling.h"
#include "tests/window/harness/process.h"
#include "tests/window/harness/x_server.h"

namespace window_testing {

// The class of the trainer's window: its binary's name, in every edition.
inline constexpr const char* trainer_window_class = "kvr-trainer";

class TrainerWindow {
public:
    // Starts `argv` on the server's display with the extra environment and waits for its
    // window; check window().
    // `before_program` as for Process.
    TrainerWindow(XServer& server, const std::vector<std::string>& argv,
                  std::map<std::string, std::optional<std::string>> environment = {},
                  const std::function<void(pid_t)>& before_program = {});
    // Ends the program if it still runs and removes what it printed.
    ~TrainerWindow();
    TrainerWindow(const TrainerWindow&) = delete;
    TrainerWindow& operator=(const TrainerWindow&) = delete;

    Process& process() { return process_; }
    // The window's class, which is the name of the program's binary.
    const std::string& window_class() const { return class_; }
    const std::optional<std::string>& window() const { return window_; }
    std::string error_output() const { return read_file(stderr_path_); }
    std::string standard_output() const { return read_file(stdout_path_); }

    // The window as it is now, and its picture box inside it.
    std::optional<WindowGeometry> geometry() { return server_.geometry(*window_); }
    // The picture read back from a screenshot; with `screenshot_png`, also saves the shot.
    std::optional<testing_support::Image> picture(const std::string& screenshot_png = "");
    // Waits until the window shows `expected`; the last difference if it never did.
    std::string wait_for_picture(const testing_support::Image& expected, double seconds,
                                 const std::string& screenshot_png = "");

private:
    XServer& server_;
    std::string class_;
    std::string stdout_path_;
    std::string stderr_path_;
    Process process_;
    std::optional<std::string> window_;
};

// The program ended within `seconds` by exiting with code 0, and took its window with it.
::testing::AssertionResult ended_cleanly(TrainerWindow& program, XServer& server, double seconds);

// The title screen as the program draws it when it waits at the first continue prompt.
testing_support::Image scripted_title_screen();

}  // namespace window_testing
