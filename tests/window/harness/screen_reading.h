// The window's picture read back as the program drew it: the attribute of each pixel, and
// through it the text in the cells of the 80x25 grid, read as on the framebuffer.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/support/cells.h"
#include "tests/support/picture.h"

namespace window_testing {

class ScreenReading {
public:
    // `picture` is 640x350, as sample_picture reads it from a screenshot.
    explicit ScreenReading(testing_support::Image picture);

    const testing_support::Image& picture() const { return picture_; }
    testing_support::ScreenView view() const {
        return testing_support::ScreenView(attributes_.data());
    }
    // 0 to 15; -1 for a colour that no attribute shows.
    int attribute(int x, int y) const { return view().attribute(x, y); }
    int text_colour(int row, int column, int length) const {
        return testing_support::text_colour(view(), row, column, length);
    }
    bool shows(int row, int column, std::string_view text, int colour) const {
        return testing_support::stands(view(), row, column, text, colour);
    }

private:
    testing_support::Image picture_;
    std::vector<uint8_t> attributes_;
};

}  // namespace window_testing
