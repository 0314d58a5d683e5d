// Reading the text grid back from the attributes of a screen: which characters stand in a run
// of cells and in which colour. The attributes come from the framebuffer of a program run on
// the scripted device, or from a window's picture read back from a screenshot.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

// The attributes of a whole 640x350 screen, row by row. A value above 15 stands for a colour
// that no attribute shows.
class ScreenView {
public:
    static constexpr uint8_t no_attribute = 0xff;

    explicit ScreenView(const uint8_t* attributes) : attributes_(attributes) {}
    // 0 to 15; -1 for a colour no attribute shows, 0 outside the screen.
    int attribute(int x, int y) const;

private:
    const uint8_t* attributes_;
};

// The framebuffer of the screen services, as it is whenever it is read.
ScreenView framebuffer();

// The characters of `length` cells from (row, column), each recognised by its glyph; a blank
// cell reads as a blank, a cell that holds no glyph (graphics, mixed colours) as '\0'.
std::string text_at(const ScreenView& screen, int row, int column, int length);

// The one colour of the glyph pixels in those cells: -1 when all are blank, -2 when the
// pixels that are set differ in colour or show a colour no attribute gives.
int text_colour(const ScreenView& screen, int row, int column, int length);

// Every pixel of the cells is background (colour 0).
bool cells_blank(const ScreenView& screen, int row, int column, int length);

// Each character of `text` (code page 437) stands in its cell in that colour, with nothing
// else in the cell: `stands` answers quickly, `shows` also tells what is there instead.
bool stands(const ScreenView& screen, int row, int column, std::string_view text, int colour);
::testing::AssertionResult shows(const ScreenView& screen, int row, int column,
                                 std::string_view text, int colour);

// The same on the framebuffer.
inline std::string text_at(int row, int column, int length) {
    return text_at(framebuffer(), row, column, length);
}
inline int text_colour(int row, int column, int length) {
    return text_colour(framebuffer(), row, column, length);
}
inline bool cells_blank(int row, int column, int length) {
    return cells_blank(framebuffer(), row, column, length);
}
inline ::testing::AssertionResult shows(int row, int column, std::string_view text, int colour) {
    return shows(framebuffer(), row, column, text, colour);
}

}  // namespace testing_support
