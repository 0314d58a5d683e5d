// Reading the text grid back from the framebuffer: which characters stand in a run of cells
// and in which colour.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testing_support {

// The characters of `length` cells from (row, column), each recognised by its glyph; a blank
// cell reads as a blank, a cell that holds no glyph (graphics, mixed colours) as '\0'.
std::string text_at(int row, int column, int length);

// The one colour of the glyph pixels in those cells: -1 when all are blank, -2 when the
// pixels that are set differ in colour.
int text_colour(int row, int column, int length);

// Every pixel of the cells is background (colour 0).
bool cells_blank(int row, int column, int length);

// The text stands at (row, column) in that colour, in cells of its own (nothing but the glyph
// pixels set).
::testing::AssertionResult shows(int row, int column, std::string_view text, int colour);

}  // namespace testing_support
