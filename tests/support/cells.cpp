#include "tests/support/cells.h"

#include <array>

#include "screen/cp437.h"
#include "screen/glyphs.h"
#include "screen/readback.h"
#include "screen/screen.h"

namespace testing_support {
namespace {

using screen::cell_height;
using screen::cell_width;

struct CellPixels {
    screen::GlyphRows rows{};
    int colour = -1;  // -1 none set, -2 mixed
};

CellPixels read_cell(int row, int column) {
    CellPixels cell;
    const int x0 = cell_width * (column - 1);
    const int y0 = cell_height * (row - 1);
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            const int a = screen::pixel_attribute(x0 + x, y0 + y);
            if (a == 0) continue;
            cell.rows[y] |= static_cast<uint8_t>(0x80 >> x);
            if (cell.colour == -1) {
                cell.colour = a;
            } else if (cell.colour != a) {
                cell.colour = -2;
            }
        }
    }
    return cell;
}

// Printable ASCII first, so that a glyph drawn for several codes reads as the plain one.
char recognise(const CellPixels& cell) {
    if (cell.colour == -1) return ' ';
    if (cell.colour == -2) return '\0';
    auto matches = [&](int code) { return screen::glyph_rows[code] == cell.rows; };
    for (int code = 33; code < 127; ++code) {
        if (matches(code)) return static_cast<char>(code);
    }
    for (int code = 128; code < 256; ++code) {
        if (matches(code)) return static_cast<char>(code);
    }
    return '\0';
}

std::string printable(std::string_view text) {
    std::string out;
    for (char c : text)
        out += c == '\0' ? std::string("\\0") : screen::cp437_to_utf8(std::string(1, c));
    return out;
}

}  // namespace

std::string text_at(int row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += recognise(read_cell(row, column + i));
    return text;
}

int text_colour(int row, int column, int length) {
    int colour = -1;
    for (int i = 0; i < length; ++i) {
        const int c = read_cell(row, column + i).colour;
        if (c == -1) continue;
        if (c == -2 || (colour != -1 && colour != c)) return -2;
        colour = c;
    }
    return colour;
}

bool cells_blank(int row, int column, int length) { return text_colour(row, column, length) == -1; }

::testing::AssertionResult shows(int row, int column, std::string_view text, int colour) {
    const int length = static_cast<int>(text.size());
    const std::string seen = text_at(row, column, length);
    const int seen_colour = text_colour(row, column, length);
    if (seen == text && (seen_colour == colour || seen_colour == -1)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "row " << row << ", column " << column << ": expected \"" << printable(text)
           << "\" in colour " << colour << ", saw \"" << printable(seen) << "\" in colour "
           << seen_colour;
}

}  // namespace testing_support
