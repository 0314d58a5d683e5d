#include "screen/sdl/window_size.h"

#include <gtest/gtest.h>

namespace {

using screen::sdl::windowed_size;
using screen::sdl::WindowSize;

TEST(WindowSize, LargestWholeMultipleOf640x480InTheUsableArea) {
    const struct {
        int usable_width, usable_height;
        WindowSize size;
    } cases[] = {
        {640, 480, {640, 480}},
        {1024, 768, {640, 480}},  // a small screen: the window still fits
        {1024, 740, {640, 480}},  // the same with a panel
        {1280, 959, {640, 480}},  // one row short of twice
        {1280, 960, {1280, 960}},
        {1920, 1050, {1280, 960}},   // full HD with a panel
        {2560, 1600, {1920, 1440}},  // narrow by height, not by width
        {3840, 2120, {2560, 1920}},  // a dense screen gets a large window
        {5120, 1400, {1280, 960}},   // very wide: the height decides
        {1000, 3000, {640, 480}},    // turned on its side: the width decides
        {0, 0, {640, 480}},          // unknown or tiny: never smaller than the picture's size
        {600, 400, {640, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable_width) + "x" + std::to_string(c.usable_height));
        EXPECT_EQ(windowed_size(c.usable_width, c.usable_height), c.size);
    }
}

}  // namespace
