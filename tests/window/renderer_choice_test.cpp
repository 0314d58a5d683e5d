// The renderer the window gets: on an OpenGL emulated on the processor (as in Xvfb) the
// program takes SDL's software renderer by itself and loads no OpenGL driver; the user's
// SDL_RENDER_DRIVER wins either way. The picture is the same with both.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/window/harness/trainer_window.h"

namespace {

using namespace window_testing;

bool maps_opengl(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(in, line);) {
        if (line.find("libGL") != std::string::npos || line.find("_dri.so") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(RendererChoice, EachRendererShowsTheTitleAndOnlyOpenGlLoadsItsDriver) {
    const struct {
        const char* asked;  // SDL_RENDER_DRIVER, or none
        bool opengl;
    } cases[] = {
        {nullptr, false},  // Xvfb's OpenGL is llvmpipe: the program's own choice
        {"software", false},
        {"opengl", true},
    };
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked ? c.asked : "no renderer asked for");
        std::map<std::string, std::optional<std::string>> environment{
            {"SDL_RENDER_DRIVER", std::nullopt}};
        if (c.asked) environment["SDL_RENDER_DRIVER"] = c.asked;
        TrainerWindow trainer(server, {KVR_TRAINER_BINARY}, environment);
        ASSERT_TRUE(trainer.window());
        EXPECT_EQ(trainer.wait_for_picture(scripted_title_screen(), 10), "");
        EXPECT_EQ(maps_opengl(trainer.process().pid()), c.opengl);
    }
}

}  // namespace
