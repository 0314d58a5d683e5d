// Windows far wider or larger than any screen, as a program without a window manager may
// be given: the picture is still shown exactly, and the program's memory stays close to what
// it needs at full screen.
#include <gtest/gtest.h>
#include <signal.h>

// After the test framework, whose names the display library's macros would clash with.
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "screen/screen.h"
#include "tests/window/harness/trainer_window.h"

namespace {

using namespace window_testing;

constexpr double picture_timeout = 15;

bool move_and_resize(const std::string& display, const std::string& window, int x, int y, int w,
                     int h) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    XMoveResizeWindow(d, std::strtoul(window.c_str(), nullptr, 10), x, y, w, h);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

// Compares the picture pixels whose centres lie on the screen with `expected`; the number
// compared goes to `compared`. "" when all of them match.
std::string visible_difference(const testing_support::Image& shot, const PictureBox& box,
                               const testing_support::Image& expected, long& compared) {
    compared = 0;
    long differing = 0;
    std::string first;
    for (int y = 0; y < screen::screen_height; ++y) {
        const long sy = box.y + (2L * y + 1) * box.height / (2 * screen::screen_height);
        if (sy < 0 || sy >= shot.height) continue;
        for (int x = 0; x < screen::screen_width; ++x) {
            const long sx = box.x + (2L * x + 1) * box.width / (2 * screen::screen_width);
            if (sx < 0 || sx >= shot.width) continue;
            ++compared;
            if (shot.at(static_cast<int>(sx), static_cast<int>(sy)) == expected.at(x, y)) continue;
            if (++differing == 1)
                first = " first at (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    return differing == 0 ? "" : std::to_string(differing) + " pixels differ;" + first;
}

TEST(LargeWindow, PictureExactAndMemoryNearFullScreen) {
    const testing_support::Image title = scripted_title_screen();
    long full_screen_kb = 0;
    {
        XServer server(1920, 1080);
        ASSERT_TRUE(server.ok());
        TrainerWindow trainer(server, {KVR_TRAINER_BINARY});
        ASSERT_TRUE(trainer.window());
        ASSERT_EQ(trainer.wait_for_picture(title, picture_timeout), "");
        full_screen_kb = status_kb(trainer.process().pid(), "VmHWM");
    }
    ASSERT_GT(full_screen_kb, 0);

    XServer server(1920, 1080);
    ASSERT_TRUE(server.ok());
    server.stop_window_manager();
    const struct Case {
        int width, height;
        // Where the window is put, so that this part of its picture box is on the screen.
        struct Place {
            int x, y;
        } places[2];
        int place_count;
    } cases[] = {
        // Boxes of 960x720, enlarged three times, where every sampled centre is exact.
        {17000, 720, {{-8000, 200}}, 1},
        {10600, 720, {{-4800, 200}}, 1},
        {8000, 6000, {{0, 0}, {1920 - 8000, 1080 - 6000}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TrainerWindow trainer(server, {KVR_TRAINER_BINARY});
        ASSERT_TRUE(trainer.window());
        for (int p = 0; p < c.place_count; ++p) {
            const auto place = c.places[p];
            ASSERT_TRUE(move_and_resize(server.display(), *trainer.window(), place.x, place.y,
                                        c.width, c.height));
            std::string difference = "the window never took its size";
            long compared = 0;
            const double until = now_seconds() + picture_timeout;
            while (now_seconds() < until) {
                const auto where = trainer.geometry();
                if (where && where->width == c.width && where->height == c.height &&
                    where->x == place.x && where->y == place.y) {
                    difference = visible_difference(server.screenshot(),
                                                    expected_picture_box(*where), title, compared);
                    if (difference.empty()) break;
                }
                sleep_seconds(0.1);
            }
            EXPECT_EQ(difference, "");
            EXPECT_GT(compared, 9000) << "too little of the picture on the screen";
        }
        // The window's own front and back buffer grow with it whatever the program does;
        // the rest may grow by half of what the full screen needs. A box as large as the
        // window needs an enlarged picture as large, so only the wide windows are held to it.
        const long window_buffers_kb = 2L * 4 * c.width * c.height / 1024;
        const long peak_kb = status_kb(trainer.process().pid(), "VmHWM");
        if (c.height < 1080) {
            EXPECT_LE(peak_kb, full_screen_kb * 3 / 2 + window_buffers_kb)
                << "full screen " << full_screen_kb << " kB";
        }
        std::printf("%dx%d: peak %ld kB (full screen %ld kB, window buffers %ld kB)\n", c.width,
                    c.height, peak_kb, full_screen_kb, window_buffers_kb);
    }
}

}  // namespace
