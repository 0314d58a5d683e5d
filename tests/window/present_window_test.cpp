// Presents that enlarge only the rows that changed, and the renderer losing its textures:
// the window shows, to the pixel, what a fresh present of the same frame shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/window/harness/picture_sampling.h"
#include "tests/window/harness/x_server.h"

namespace {

using namespace window_testing;

constexpr double say_timeout = 15;
constexpr const char* probe_window_name = "Lichter und Signale / KVR";

// The device probe in the server, its words on stdout read back.
class Probe {
public:
    Probe(XServer& server, const std::vector<std::string>& arguments,
          const std::string& render_driver = "")
        : server_(server),
          out_path_(::testing::TempDir() + "probe-" + std::to_string(getpid()) + ".out") {
        std::vector<std::string> argv{KVR_DEVICE_PROBE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::map<std::string, std::optional<std::string>> environment{{"DISPLAY", server.display()},
                                                                      {"SDL_AUDIODRIVER", "dummy"}};
        if (!render_driver.empty()) environment["SDL_RENDER_DRIVER"] = render_driver;
        without_leak_check(environment);
        process_ = Process(argv, {environment, out_path_, ""});
        window_ = server.wait_for_window(probe_window_name, say_timeout);
    }
    ~Probe() {
        process_.stop();
        unlink(out_path_.c_str());
    }

    const std::optional<std::string>& window() const { return window_; }
    // Waits until the probe has said `word`, then lets the server draw what it presented.
    bool said(const std::string& word) {
        const double until = now_seconds() + say_timeout;
        while (read_file(out_path_).find(word + "\n") == std::string::npos) {
            if (now_seconds() > until) return false;
            sleep_seconds(0.02);
        }
        sleep_seconds(0.3);
        return true;
    }
    testing_support::Image shot() { return server_.screenshot(); }

private:
    XServer& server_;
    std::string out_path_;
    Process process_;
    std::optional<std::string> window_;
};

// The whole screen, as a fresh present of the frame at the probe's start shows it.
testing_support::Image fresh_present(XServer& server, const std::string& mode,
                                     const std::string& word,
                                     const std::string& render_driver = "") {
    Probe probe(server, {mode}, render_driver);
    if (!probe.window()) return {};
    if (!probe.said(word)) return {};
    return probe.shot();
}

// OpenGL smooths only the changed rows again, into a box it keeps; SDL's software renderer
// smooths the whole box at every present.
TEST(Presents, PartlyChangedFrameEqualsAFreshFullPresent) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    for (const std::string driver : {"opengl", "software"}) {
        SCOPED_TRACE(driver);
        const testing_support::Image fresh =
            fresh_present(server, "changed-fresh", "shown", driver);
        ASSERT_GT(fresh.width, 0);

        Probe probe(server, {"changed"}, driver);
        ASSERT_TRUE(probe.window());
        ASSERT_TRUE(probe.said("shown"));
        EXPECT_EQ(describe_difference(probe.shot(), fresh), "");
    }
}

TEST(Presents, ResetRedrawsTheWholePictureAndLaterChangesStayExact) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    // Each renderer against its own fresh presents: their smoothing may differ in the last bit.
    for (const std::string driver : {"opengl", "software"}) {
        const testing_support::Image pattern = fresh_present(server, "pattern", "shown", driver);
        const testing_support::Image changed =
            fresh_present(server, "changed-fresh", "shown", driver);
        ASSERT_GT(pattern.width, 0);
        ASSERT_GT(changed.width, 0);
        ASSERT_NE(describe_difference(pattern, changed), "");
        for (const std::string kind : {"targets", "device"}) {
            SCOPED_TRACE(driver + ", " + kind);
            Probe probe(server, {"reset", kind}, driver);
            ASSERT_TRUE(probe.window());
            ASSERT_TRUE(probe.said("reset"));
            EXPECT_EQ(describe_difference(probe.shot(), pattern), "");
            ASSERT_TRUE(server.send_keys(*probe.window(), {"space"}));
            ASSERT_TRUE(probe.said("shown"));
            EXPECT_EQ(describe_difference(probe.shot(), changed), "");
        }
    }
}

}  // namespace
