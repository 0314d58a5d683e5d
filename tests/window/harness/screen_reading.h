// The window's picture read back as the program drew it: the attribute of each pixel and the
// text in the cells of the 80x25 grid.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/support/picture.h"

namespace window_testing {

class ScreenReading {
public:
    // `picture` is 640x350, as sample_picture reads it from a screenshot.
    explicit ScreenReading(testing_support::Image picture);

    const testing_support::Image& picture() const { return picture_; }
    // 0 to 15; -1 for a colour that no attribute shows.
    int attribute(int x, int y) const { return attributes_[static_cast<size_t>(y) * 640 + x]; }
    // The one colour of the glyph pixels in `length` cells from (row, column): -1 when all
    // are blank, -2 when they differ or a cell holds a colour no attribute shows.
    int text_colour(int row, int column, int length) const;
    // Each character of `text` (code page 437) stands in its cell in that colour, with
    // nothing else in the cell.
    bool shows(int row, int column, std::string_view text, int colour) const;

private:
    testing_support::Image picture_;
    std::vector<int8_t> attributes_;
};

}  // namespace window_testing
