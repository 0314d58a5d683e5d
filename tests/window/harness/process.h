// A child process started by a window test, ended by its PID when the test is done with it
// (also when the test fails).
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace window_testing {

struct ExitStatus {
    bool exited = false;  // false: ended by a signal
    int code = 0;         // exit code, or the signal
};

class Process {
public:
    struct Options {
        // Variables to set (a value) or to remove (nullopt) in the child's environment.
        std::map<std::string, std::optional<std::string>> environment;
        std::string stdout_path;  // empty: /dev/null
        std::string stderr_path;  // empty: /dev/null
    };

    Process() = default;
    // `before_program`, if given, is called with the child's PID before the child runs the
    // program, which waits for it: what is attached to the process there sees all of it.
    Process(const std::vector<std::string>& argv, const Options& options,
            const std::function<void(pid_t)>& before_program = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    ~Process();

    pid_t pid() const { return pid_; }
    bool running();
    // Waits up to `seconds` for the process to end.
    std::optional<ExitStatus> wait_for_exit(double seconds);
    void signal(int signal_number);
    // SIGTERM, then SIGKILL if it does not end within a second.
    void stop();

private:
    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
};

// Runs a command to its end and returns its standard output; nullopt if it failed or took
// longer than `seconds` (it is then killed).
std::optional<std::string> run_command(const std::vector<std::string>& argv,
                                       const std::map<std::string, std::optional<std::string>>& env,
                                       double seconds);

// The programs under test run on the desktop's own libraries, which keep some memory to the
// end; a build with the leak checker must not fail on those, so it is switched off in the
// environment given here. Every other check of the sanitizers stays on.
void without_leak_check(std::map<std::string, std::optional<std::string>>& environment);

std::string read_file(const std::string& path);

// A line of /proc/PID/status in kB, such as VmRSS or VmHWM; -1 if there is none.
long status_kb(pid_t pid, const std::string& name);
double now_seconds();
void sleep_seconds(double seconds);

}  // namespace window_testing
