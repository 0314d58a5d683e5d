// The text grid: fit rule, pending wrap, line end and scrolling, numbers, blanks and tabs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "screen/core.h"
#include "tests/support/screen_fixture.h"

namespace {

class TextTest : public testing_support::ScreenTest {
protected:
    // Column 81 is a legal expectation: it means that column 80 has been written and the wrap is
    // still pending.
    void expect_cursor(int row, int column) {
        EXPECT_EQ(screen::text_cursor().row, row);
        EXPECT_EQ(screen::text_cursor().column, column);
    }
    // Whether any pixel of the cell has the attribute.
    static bool cell_has(int row, int column, int attribute) {
        // Cells are 8 by 14 pixels and counted from 1, so row 25 covers y 336 to 349.
        for (int y = 14 * (row - 1); y < 14 * row; ++y) {
            for (int x = 8 * (column - 1); x < 8 * column; ++x) {
                if (screen::pixel_attribute(x, y) == attribute) return true;
            }
        }
        return false;
    }
};

TEST_F(TextTest, AnItemThatDoesNotFitStartsOnTheNextRow) {
    struct Case {
        int column;
        size_t length;
        int start_row;
        int start_column;
    };
    // From column 70, 16 characters would end in column 85, so they move to row 6. From 65 they
    // end exactly in column 80 and stay. The 90 characters fit on no row, so they start where the
    // cursor is and wrap.
    const Case cases[] = {
        {70, 16, 6, 1}, {1, 16, 5, 1}, {65, 16, 5, 65}, {70, 11, 5, 70}, {1, 90, 5, 1}};
    for (const Case& c : cases) {
        screen::clear_screen();
        screen::locate(5, static_cast<int16_t>(c.column));
        screen::print_text(std::string(c.length, 'X'), false);
        // The last column written, counted on across rows. For 90 characters from column 1 it is
        // 90, which puts the cursor in row 6, column 11. For 80 the formula gives column 81, the
        // pending wrap, and not column 1 of the next row.
        const int end = c.start_column - 1 + static_cast<int>(c.length);
        expect_cursor(c.start_row + (end - 1) / 80, (end - 1) % 80 + 2);
        EXPECT_TRUE(cell_has(c.start_row, c.start_column, 15)) << c.column << " " << c.length;
    }
}

TEST_F(TextTest, TheEightiethColumnLeavesAWrapPending) {
    screen::locate(3, 79);
    screen::print_text("AB", false);
    expect_cursor(3, 81);
    screen::locate(7, 5);  // cancels it without a line end
    expect_cursor(7, 5);

    screen::locate(3, 80);
    screen::print_text("A", false);
    // The pending wrap is carried out first, so the space fills column 1 of row 4.
    screen::print_spaces(1);
    expect_cursor(4, 2);
    // A number item at a pending wrap starts on the next row.
    screen::locate(9, 80);
    screen::print_text("A", false);
    // The number takes three cells, a sign place, the digit and a trailing blank, which leaves the
    // cursor in column 4.
    screen::print_number(5, false);
    expect_cursor(10, 4);
}

TEST_F(TextTest, LineEndOnTheBottomRowScrollsGraphicsToo) {
    // Scrolling by one text row moves pixels up by 14, so this line must arrive at y 0.
    screen::draw_line({0, 14}, {639, 14}, 4);    // top line of row 2
    screen::draw_line({0, 349}, {639, 349}, 6);  // row 25 lies outside the window
    screen::locate(24, 1);
    screen::print_text("Z", true);
    expect_cursor(24, 1);
    for (int x = 0; x < 640; ++x) {
        ASSERT_EQ(screen::pixel_attribute(x, 0), 4);
        ASSERT_EQ(screen::pixel_attribute(x, 14), 0);
        ASSERT_EQ(screen::pixel_attribute(x, 349), 6);
    }
    EXPECT_TRUE(cell_has(23, 1, 15));
    EXPECT_FALSE(cell_has(24, 1, 15));

    // A line end on row 25, below the scrolling window, brings the cursor back to row 24.
    screen::locate(25, 1);
    screen::print_text("", true);
    expect_cursor(24, 1);
}

TEST_F(TextTest, CharactersRewriteTheirWholeCell) {
    // Colour 12 everywhere makes any pixel that a character leaves unwritten show up.
    screen::draw_line({0, 0}, {639, 349}, 12, screen::LineKind::filled_box);
    screen::set_colour(14);
    screen::locate(2, 3);
    screen::print_text("A ", false);
    EXPECT_TRUE(cell_has(2, 3, 14));
    EXPECT_TRUE(cell_has(2, 3, 0));
    EXPECT_FALSE(cell_has(2, 3, 12));
    // A blank also clears its cell to the background, while the cell after it keeps the fill.
    EXPECT_FALSE(cell_has(2, 4, 12));
    EXPECT_FALSE(cell_has(2, 4, 14));
    EXPECT_TRUE(cell_has(2, 5, 12));
}

TEST_F(TextTest, NumberTexts) {
    struct Case {
        float value;
        const char* text;
    };
    // A positive number has a blank in the sign place, each number ends in a blank, and a fraction
    // loses its leading zero.
    const Case cases[] = {
        {0, " 0 "}, {5, " 5 "}, {-3, "-3 "}, {1234567, " 1234567 "}, {0.5f, " .5 "}};
    for (const Case& c : cases) {
        screen::clear_screen();
        screen::locate(1, 1);
        screen::print_number(c.value, false);
        expect_cursor(1, static_cast<int>(std::string(c.text).size()) + 1);
        for (int i = 0; c.text[i]; ++i) {
            // Checks each cell for ink or none, which proves the layout but not the shape of the
            // digits.
            EXPECT_EQ(cell_has(1, i + 1, 15), c.text[i] != ' ') << c.value << " at " << i;
        }
    }
    screen::locate(4, 10);
    screen::print_number(5, true);
    expect_cursor(5, 1);
}

// The digits as the C library formats a single with seven significant digits.
std::string c_library_digits(float magnitude) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(magnitude));
    std::string digits = buffer;
    // Turns "0.5" into ".5" but leaves a plain "0" alone. Negative input is not handled, so
    // callers pass magnitudes.
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return digits;
}

TEST(NumberDigits, AsTheCLibraryFormatsThem) {
    // Every exponent, subnormals included, with mantissas spread over each; values whose
    // eighth digit is a 5 followed by nothing, which round to the even neighbour; carries.
    for (uint32_t bits = 0; bits < 0x7F800000u; bits += 16381) {
        const float value = std::bit_cast<float>(bits);
        ASSERT_EQ(screen::core::number_digits(value), c_library_digits(value)) << bits;
    }
    // 1234567.5 and 1234568.5 are exact in a float and both round to 1234568, the even neighbour.
    const float cases[] = {0.0f,          1.0f,   0.5f,        1234567.5f, 1234568.5f,  9999999.5f,
                           9999999.0f,    1e7f,   16777216.0f, 0.0001f,    0.00009999f, 123.456f,
                           3.4028235e38f, 1e-45f, 0.1f,        2.5f,       1e-5f,       99999.99f,
                           0.099999994f,  9.995f, 0.995f,      9.9999995f, 99999.995f,  999999.94f};
    for (const float value : cases) {
        EXPECT_EQ(screen::core::number_digits(value), c_library_digits(value)) << value;
    }
    // Fixed texts, so that these results do not rest on the helper above.
    EXPECT_EQ(screen::core::number_digits(0.5f), ".5");
    EXPECT_EQ(screen::core::number_digits(1234567.5f), "1234568");
    EXPECT_EQ(screen::core::number_digits(std::numeric_limits<float>::infinity()), "INF");
    EXPECT_EQ(screen::core::number_digits(std::numeric_limits<float>::quiet_NaN()), "NAN");
}

TEST_F(TextTest, SpacesAndTabs) {
    screen::locate(20, 25);
    screen::print_spaces(0);
    expect_cursor(20, 25);
    screen::print_spaces(25);
    expect_cursor(20, 50);
    screen::print_spaces(-4);
    expect_cursor(20, 50);
    // 81 modulo 80 is 1, so the cursor moves one column.
    screen::print_spaces(81);  // counts modulo 80
    expect_cursor(20, 51);

    screen::locate(15, 12);
    screen::print_text("Alle", true);
    // The line end left the cursor at column 1 of row 16, so column 14 is still ahead on that row.
    screen::tab_to_column(14);
    expect_cursor(16, 14);
    screen::tab_to_column(5);  // behind the cursor: to the next row
    expect_cursor(17, 5);
    // Column 0 counts as column 1, which is behind column 5 and so falls on the next row.
    screen::tab_to_column(0);
    expect_cursor(18, 1);
}

}  // namespace
