// The renderer the user asks for through SDL_RENDER_DRIVER: with the software renderer the
// picture is the same, and no OpenGL driver is loaded for nothing.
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

TEST(RendererChoice, SoftwareRendererShowsTheTitleWithoutOpenGl) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY}, {{"SDL_RENDER_DRIVER", "software"}});
    ASSERT_TRUE(trainer.window());
    EXPECT_EQ(trainer.wait_for_picture(scripted_title_screen(), 10), "");
    EXPECT_FALSE(maps_opengl(trainer.process().pid()));
}

}  // namespace
