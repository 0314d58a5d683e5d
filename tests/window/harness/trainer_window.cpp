/*
 * Runs the program in a window on an X server and compares its picture with an expected one. The
 * constructor starts the process and waits for its window; picture() then takes one screenshot and
 * reads it, and wait_for_picture repeats that until the picture matches or time runs out.
 * ended_cleanly comes last, since it waits for the process to end before it looks for a leftover
 * window.
 */
#include "tests/window/harness/trainer_window.h"

#include <unistd.h>

#include "tests/support/run.h"

namespace window_testing {

namespace {

constexpr double window_timeout = 15;

// The PID keeps test processes that run at the same time from sharing files.
std::string temporary_path(const std::string& what) {
    return "/tmp/kvr-window-" + std::to_string(getpid()) + "-" + what;
}

}  // namespace

TrainerWindow::TrainerWindow(XServer& server, const std::vector<std::string>& argv,
                             std::map<std::string, std::optional<std::string>> environment,
                             const std::function<void(pid_t)>& before_program)
    : server_(server) {
    // Counts the windows opened by this test process, so each gets its own pair of output files.
    static int serial = 0;
    const std::string tag = std::to_string(++serial);
    stdout_path_ = temporary_path(tag + ".out");
    stderr_path_ = temporary_path(tag + ".err");
    // Replaces a DISPLAY the caller may have passed; the map is a copy, so the caller's own is
    // unchanged.
    environment["DISPLAY"] = server.display();
    without_leak_check(environment);
    process_ = Process(argv, {environment, stdout_path_, stderr_path_}, before_program);
    // The class is taken to be the program's file name. Without a slash, rfind gives npos, and
    // adding 1 wraps to 0, which keeps the whole name. argv must not be empty.
    class_ = argv.front().substr(argv.front().rfind('/') + 1);
    window_ = server.wait_for_window_of_class(class_, window_timeout);
}

TrainerWindow::~TrainerWindow() {
    // Stopped here because members are destroyed only after this body, when the files would
    // already be unlinked with the program still writing to them.
    process_.stop();
    unlink(stdout_path_.c_str());
    unlink(stderr_path_.c_str());
}

std::optional<testing_support::Image> TrainerWindow::picture(const std::string& screenshot_png) {
    const auto where = geometry();
    if (!where) return std::nullopt;
    const testing_support::Image shot = server_.screenshot();
    // Saved before the checks below, so a screenshot that is turned down can still be looked at.
    if (!screenshot_png.empty()) testing_support::write_png(screenshot_png, shot);
    const auto box = find_picture_box(shot, *where);
    // The box must fit exactly. A picture with a black outer row or column gives a smaller box and
    // counts as not there yet.
    if (!box || *box != expected_picture_box(*where)) return std::nullopt;
    return sample_picture(shot, *box);
}

std::string TrainerWindow::wait_for_picture(const testing_support::Image& expected, double seconds,
                                            const std::string& screenshot_png) {
    const double until = now_seconds() + seconds;
    // Returned if no try finds a proper box. Once a picture has been read, its difference is kept
    // even if later tries find none.
    std::string difference = "no picture box in the window";
    for (;;) {
        if (const auto seen = picture(screenshot_png)) {
            difference = describe_difference(*seen, expected);
            if (difference.empty()) return "";
        }
        // Checked after the try, so there is at least one even with 0 seconds.
        if (now_seconds() >= until) return difference;
        sleep_seconds(0.05);
    }
}

testing_support::Image scripted_title_screen() {
    screen::ScriptedDevice device;
    // No keys are queued on this device, so the program does not get past the title.
    testing_support::run_trainer(device);
    return testing_support::current_image();
}

::testing::AssertionResult ended_cleanly(TrainerWindow& program, XServer& server, double seconds) {
    const auto status = program.process().wait_for_exit(seconds);
    if (!status) return ::testing::AssertionFailure() << "still running after " << seconds << " s";
    if (!status->exited) {
        return ::testing::AssertionFailure() << "ended by signal " << status->code;
    }
    if (status->code != 0) {
        return ::testing::AssertionFailure()
               << "exit code " << status->code << ", having printed: " << program.error_output();
    }
    // Looks for the class, not for one particular window, so another running copy of the program
    // on this server would fail the check too.
    if (server.window_of_class_exists(program.window_class())) {
        return ::testing::AssertionFailure() << "its window is still there";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace window_testing
