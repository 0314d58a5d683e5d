/*
 * Turns pixels back into text. read_cell gathers a cell into a bit pattern and one colour,
 * recognise looks the pattern up among the glyphs, and text_at and text_colour apply this to a run
 * of cells. stands goes the other way: it knows which character to expect and compares pixel by
 * pixel, without a search.
 */
#include "tests/support/cells.h"

#include "screen/cp437.h"
#include "screen/glyphs.h"
#include "screen/readback.h"
#include "screen/screen.h"

namespace testing_support {
namespace {

using screen::cell_height;
using screen::cell_width;

// Both lie below 0, where no attribute can be. ScreenView::attribute also gives -1, for an unknown
// colour, so read_cell has to turn that into `mixed` before it could pass for a blank cell.
constexpr int none_set = -1;
constexpr int mixed = -2;

struct CellPixels {
    screen::GlyphRows rows{};
    int colour = none_set;
};

// Rows and columns count from 1, pixels from 0: row 1, column 1 starts at (0, 0).
int cell_x(int column) { return cell_width * (column - 1); }
int cell_y(int row) { return cell_height * (row - 1); }

CellPixels read_cell(const ScreenView& screen, int row, int column) {
    CellPixels cell;
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            const int a = screen.attribute(cell_x(column) + x, cell_y(row) + y);
            if (a == 0) continue;
            // The leftmost pixel is the highest bit, as in the glyph table; x = 0 sets 0x80 and x
            // = 7 sets 0x01.
            cell.rows[y] |= static_cast<uint8_t>(0x80 >> x);
            // Once mixed, a cell stays mixed, since no later attribute equals -2.
            if (a < 0 || (cell.colour != none_set && cell.colour != a)) {
                cell.colour = mixed;
            } else if (cell.colour == none_set) {
                cell.colour = a;
            }
        }
    }
    return cell;
}

// Printable ASCII first, so that a glyph drawn for several codes reads as the plain one.
char recognise(const CellPixels& cell) {
    if (cell.colour == none_set) return ' ';
    if (cell.colour == mixed) return '\0';
    auto matches = [&](int code) { return screen::glyph_rows[code] == cell.rows; };
    for (int code = 33; code < 127; ++code) {
        if (matches(code)) return static_cast<char>(code);
    }
    for (int code = 128; code < 256; ++code) {
        if (matches(code)) return static_cast<char>(code);
    }
    // Codes below 33 and 127 are not tried, so their glyphs end here unless another code shares
    // the shape.
    return '\0';
}

// The cell holds the glyph of `code` in `colour` and nothing else.
bool cell_is(const ScreenView& screen, int row, int column, unsigned char code, int colour) {
    const screen::GlyphRows& glyph = screen::glyph_rows[code];
    for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
            const bool set = (glyph[y] & (0x80 >> x)) != 0;
            if (screen.attribute(cell_x(column) + x, cell_y(row) + y) != (set ? colour : 0)) {
                return false;
            }
        }
    }
    return true;
}

std::string printable(std::string_view text) {
    std::string out;
    for (char c : text)
        out += c == '\0' ? std::string("\\0") : screen::cp437_to_utf8(std::string(1, c));
    return out;
}

}  // namespace

int ScreenView::attribute(int x, int y) const {
    // Text that runs past the edge therefore reads as blanks instead of reading outside the array.
    if (x < 0 || x >= screen::screen_width || y < 0 || y >= screen::screen_height) return 0;
    const uint8_t a = attributes_[static_cast<size_t>(y) * screen::screen_width + x];
    return a > 15 ? -1 : a;
}

ScreenView framebuffer() { return ScreenView(screen::attributes()); }

std::string text_at(const ScreenView& screen, int row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += recognise(read_cell(screen, row, column + i));
    return text;
}

int text_colour(const ScreenView& screen, int row, int column, int length) {
    int colour = none_set;
    for (int i = 0; i < length; ++i) {
        const int c = read_cell(screen, row, column + i).colour;
        // Blanks have no colour, so the gaps between words do not make a text mixed.
        if (c == none_set) continue;
        if (c == mixed || (colour != none_set && colour != c)) return mixed;
        colour = c;
    }
    return colour;
}

bool cells_blank(const ScreenView& screen, int row, int column, int length) {
    return text_colour(screen, row, column, length) == none_set;
}

bool stands(const ScreenView& screen, int row, int column, std::string_view text, int colour) {
    for (size_t i = 0; i < text.size(); ++i) {
        // A char from 128 up may be negative; the cast keeps the index into the glyph table
        // between 0 and 255.
        const auto code = static_cast<unsigned char>(text[i]);
        if (!cell_is(screen, row, column + static_cast<int>(i), code, colour)) return false;
    }
    return true;
}

::testing::AssertionResult shows(const ScreenView& screen, int row, int column,
                                 std::string_view text, int colour) {
    if (stands(screen, row, column, text, colour)) return ::testing::AssertionSuccess();
    const int length = static_cast<int>(text.size());
    return ::testing::AssertionFailure()
           << "row " << row << ", column " << column << ": expected \"" << printable(text)
           << "\" in colour " << colour << ", saw \""
           << printable(text_at(screen, row, column, length)) << "\" in colour "
           << text_colour(screen, row, column, length);
}

}  // namespace testing_support
