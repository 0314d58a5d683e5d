// The real program started as a careless or hostile environment starts it: standard streams
// closed or a pipe nobody reads, and a window manager that hangs. It shows its title all the
// same, and SIGTERM always ends it, with exit code 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/window/harness/trainer_window.h"

namespace {

using namespace window_testing;

constexpr double title_timeout = 15;
// What the program is given to end after SIGTERM, whatever blocks it.
constexpr double end_timeout = 1.0;

enum class Streams { stderr_closed, stderr_unread_pipe, all_closed };

// The program as a child of the test with its standard streams set up as asked; killed when
// the test is done with it.
class OddlyStarted {
public:
    OddlyStarted(const std::string& display, Streams streams) {
        int unread[2] = {-1, -1};
        if (streams == Streams::stderr_unread_pipe && pipe(unread) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            unsetenv("SDL_AUDIODRIVER");  // no sound device: the sound library's probes fail
            const int null_out = open("/dev/null", O_WRONLY);
            dup2(null_out, STDOUT_FILENO);
            switch (streams) {
                case Streams::stderr_closed:
                    close(STDERR_FILENO);
                    break;
                case Streams::stderr_unread_pipe:
                    dup2(unread[1], STDERR_FILENO);
                    close(unread[0]);
                    close(unread[1]);
                    break;
                case Streams::all_closed:
                    close(STDIN_FILENO);
                    close(STDOUT_FILENO);
                    close(STDERR_FILENO);
                    break;
            }
            if (null_out > STDERR_FILENO) close(null_out);
            setpgid(0, 0);
            execl(KVR_TRAINER_BINARY, KVR_TRAINER_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        // Nobody reads the pipe from here on.
        if (unread[0] >= 0) close(unread[0]);
        if (unread[1] >= 0) close(unread[1]);
    }
    ~OddlyStarted() {
        if (pid_ <= 0 || exit_) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    OddlyStarted(const OddlyStarted&) = delete;
    OddlyStarted& operator=(const OddlyStarted&) = delete;

    pid_t pid() const { return pid_; }
    // The raw wait status once it ended within `seconds`.
    std::optional<int> wait_for_exit(double seconds) {
        const double until = now_seconds() + seconds;
        while (!exit_ && now_seconds() < until) {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) == pid_) exit_ = raw;
            sleep_seconds(0.005);
        }
        return exit_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> exit_;
};

bool shows_title(XServer& server, const std::string& window, double seconds) {
    const testing_support::Image title = scripted_title_screen();
    const double until = now_seconds() + seconds;
    while (now_seconds() < until) {
        if (const auto where = server.geometry(window)) {
            const testing_support::Image shot = server.screenshot();
            const auto box = find_picture_box(shot, *where);
            if (box && *box == expected_picture_box(*where) &&
                describe_difference(sample_picture(shot, *box), title).empty()) {
                return true;
            }
        }
        sleep_seconds(0.05);
    }
    return false;
}

TEST(HostileStart, OddStandardStreamsStillShowTheTitleAndSigtermEndsIt) {
    const struct {
        const char* name;
        Streams streams;
    } cases[] = {
        {"stderr closed", Streams::stderr_closed},
        {"stderr a pipe nobody reads", Streams::stderr_unread_pipe},
        {"stdin, stdout and stderr closed", Streams::all_closed},
    };
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OddlyStarted program(server.display(), c.streams);
        ASSERT_GT(program.pid(), 0);
        const auto window = server.wait_for_window_of_class(trainer_window_class, title_timeout);
        ASSERT_TRUE(window);
        EXPECT_TRUE(shows_title(server, *window, title_timeout));
        // Still there, not killed by a write that went nowhere.
        ASSERT_FALSE(program.wait_for_exit(0.3));
        kill(program.pid(), SIGTERM);
        const auto raw = program.wait_for_exit(end_timeout);
        ASSERT_TRUE(raw) << "still running a second after SIGTERM";
        EXPECT_TRUE(WIFEXITED(*raw)) << "ended by signal " << WTERMSIG(*raw);
        EXPECT_EQ(WEXITSTATUS(*raw), 0);
    }
}

// A window manager that hangs keeps the window from appearing; the program waits for it
// inside SDL, and still ends at once when asked to.
TEST(HostileStart, SigtermEndsTheProgramWhileTheWindowManagerHangs) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    server.signal_window_manager(SIGSTOP);
    std::map<std::string, std::optional<std::string>> environment{
        {"DISPLAY", server.display()},
        {"SDL_AUDIODRIVER", "disk"},
        {"SDL_DISKAUDIOFILE", "/dev/null"}};
    without_leak_check(environment);
    Process program({KVR_TRAINER_BINARY}, {environment, "", ""});
    sleep_seconds(1.0);
    ASSERT_TRUE(program.running());
    const double asked = now_seconds();
    program.signal(SIGTERM);
    const auto status = program.wait_for_exit(end_timeout);
    const double took = now_seconds() - asked;
    server.signal_window_manager(SIGCONT);
    ASSERT_TRUE(status) << "still running a second after SIGTERM";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    std::printf("ended %.0f ms after SIGTERM\n", took * 1000);
}

}  // namespace
