// A fresh screen on a scripted device, set up as the program sets it up, for unit tests.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "screen/readback.h"
#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"

namespace testing_support {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen::install_device(device);
        screen::set_graphics_mode(9);
    }

    // The pixels that hold the attribute.
    static std::set<std::pair<int, int>> pixels_of(int attribute) {
        std::set<std::pair<int, int>> found;
        for (int y = 0; y < screen::screen_height; ++y) {
            for (int x = 0; x < screen::screen_width; ++x) {
                if (screen::pixel_attribute(x, y) == attribute) found.insert({x, y});
            }
        }
        return found;
    }

    screen::ScriptedDevice device;
};

}  // namespace testing_support
