/*
 * Starts a child program with a chosen environment and output files, follows it and ends it.
 * running() is where the child is reaped and its status kept; waiting, signalling and stopping all
 * go through it, so a PID that has been given up is not signalled. run_command uses a Process for
 * commands that are expected to end by themselves.
 */
#include "tests/window/harness/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

extern char** environ;

namespace window_testing {

namespace {

// The opened descriptor closes at exec, but the copy made by dup2 does not inherit that flag and
// stays open for the program. If the file cannot be opened, the child keeps the descriptor it
// inherited.
void redirect(int fd, const std::string& path) {
    const int target = open(path.empty() ? "/dev/null" : path.c_str(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (target >= 0) dup2(target, fd);
}

ExitStatus status_of(int raw) {
    if (WIFEXITED(raw)) return {true, WEXITSTATUS(raw)};
    return {false, WTERMSIG(raw)};
}

}  // namespace

double now_seconds() {
    using clock = std::chrono::steady_clock;
    // The steady clock's zero point is arbitrary, so only differences between two calls mean
    // anything.
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

void sleep_seconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void without_leak_check(std::map<std::string, std::optional<std::string>>& environment) {
    // Starts from the test's own ASAN_OPTIONS and replaces an entry already in the map:
    // halt_on_error=0 becomes halt_on_error=0:detect_leaks=0.
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment["ASAN_OPTIONS"] =
        (asan && *asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0";
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

long status_kb(pid_t pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        // The colon makes the whole name match, not just its beginning. atol skips the blanks
        // before the number and stops at the unit.
        if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
    }
    return -1;
}

Process::Process(const std::vector<std::string>& argv, const Options& options,
                 const std::function<void(pid_t)>& before_program) {
    // The strings and pointer arrays are made before fork, because allocating in the child of a
    // program with several threads can hang on a lock another thread held.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // A variable named in the options is dropped here whether it is to be set or removed; the
        // next loop adds those with a value, so no name appears twice.
        if (!options.environment.contains(name)) env.push_back(entry);
    }
    for (const auto& [name, value] : options.environment) {
        if (value) env.push_back(name + "=" + *value);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    // Pointers are taken only once env is complete, since a further push_back could move the
    // strings.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int hold[2] = {-1, -1};
    if (before_program && pipe2(hold, O_CLOEXEC) != 0) hold[0] = hold[1] = -1;
    pid_ = fork();
    if (pid_ == 0) {
        if (hold[0] >= 0) {
            // Until the test has done what it does first; the end of the pipe lets go.
            char ignored = 0;
            // The child must close its own copy of the writing end, or its read would never see
            // the end of the pipe.
            close(hold[1]);
            while (read(hold[0], &ignored, 1) < 0 && errno == EINTR) {
            }
        }
        redirect(STDOUT_FILENO, options.stdout_path);
        redirect(STDERR_FILENO, options.stderr_path);
        const int null_in = open("/dev/null", O_RDONLY);
        if (null_in >= 0) dup2(null_in, STDIN_FILENO);
        // Its own process group, so a terminal's Ctrl+C reaches only the test.
        setpgid(0, 0);
        // Returns only on failure. _exit then leaves without running the exit handlers or flushing
        // the buffers copied from the test.
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    if (hold[0] >= 0) {
        close(hold[0]);
        try {
            // The destructor does not run for an object whose constructor throws, so the child has
            // to be stopped here before the exception goes on.
            if (pid_ > 0) before_program(pid_);
        } catch (...) {
            close(hold[1]);
            stop();
            throw;
        }
        close(hold[1]);
    }
}

Process::Process(Process&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), status_(std::move(other.status_)) {}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        stop();
        pid_ = std::exchange(other.pid_, -1);
        status_ = std::move(other.status_);
    }
    return *this;
}

Process::~Process() { stop(); }

bool Process::running() {
    if (pid_ <= 0 || status_) return false;
    int raw = 0;
    // Does not block. Once the status is stored, later calls return early and never wait for this
    // PID again.
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = status_of(raw);
        return false;
    }
    return true;
}

std::optional<ExitStatus> Process::wait_for_exit(double seconds) {
    const double until = now_seconds() + seconds;
    while (running()) {
        // The time is checked after running(), so even a wait of 0 seconds notices a child that
        // has already ended.
        if (now_seconds() >= until) return std::nullopt;
        sleep_seconds(0.005);
    }
    return status_;
}

void Process::signal(int signal_number) {
    // A child that ended after the check still holds its PID until it is reaped, so the signal
    // cannot reach an unrelated process.
    if (running()) kill(pid_, signal_number);
}

void Process::stop() {
    if (!running()) return;
    kill(pid_, SIGTERM);
    if (!wait_for_exit(1.0)) {
        kill(pid_, SIGKILL);
        // This second wait also reaps the killed child, which would otherwise remain as a zombie.
        wait_for_exit(5.0);
    }
}

std::optional<std::string> run_command(const std::vector<std::string>& argv,
                                       const std::map<std::string, std::optional<std::string>>& env,
                                       double seconds) {
    char path[] = "/tmp/kvr-window-command-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return std::nullopt;
    // mkstemp was needed for a unique file; the child opens it again by its path.
    close(fd);
    std::optional<std::string> output;
    {
        // The inner block ends the Process before the file is unlinked, so a command that ran out
        // of time is stopped first.
        Process command(argv, {env, path, ""});
        const auto status = command.wait_for_exit(seconds);
        if (status && status->exited && status->code == 0) output = read_file(path);
    }
    unlink(path);
    return output;
}

}  // namespace window_testing
