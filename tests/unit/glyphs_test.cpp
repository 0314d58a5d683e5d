#include "screen/glyphs.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "tests/support/picture.h"

namespace {

using screen::glyph_rows;

bool lit(int code, int x, int y) { return (glyph_rows[code][y] >> (7 - x)) & 1; }

int lit_count(int code, std::function<bool(int x, int y)> where) {
    int n = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x) n += lit(code, x, y) && where(x, y);
    return n;
}

int all_lit(int code) {
    return lit_count(code, [](int, int) { return true; });
}

TEST(Glyphs, BlanksAreEmptyAndFullBlockIsFull) {
    for (int code : {0, 32, 255}) EXPECT_EQ(all_lit(code), 0) << code;
    EXPECT_EQ(all_lit(219), 8 * 14);
}

TEST(Glyphs, CodesTheFontLacksAreDrawnByRule) {
    struct Case {
        int code;
        std::function<bool(int x, int y)> rule;
    };
    const Case cases[] = {
        {178, [](int x, int y) { return (x + y) % 4 != 0; }},
        {220, [](int, int y) { return y >= 7; }},
        {221, [](int x, int) { return x <= 3; }},
        {222, [](int x, int) { return x >= 4; }},
        {223, [](int, int y) { return y <= 6; }},
    };
    for (const Case& c : cases) {
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(lit(c.code, x, y), c.rule(x, y))
                    << "code " << c.code << " at " << x << "," << y;
    }
}

// Only the characters the font lacks (and no rule covers) look like "?"; a fault in reading
// the font's character table would turn many more into "?" or blank.
TEST(Glyphs, OnlyMissingCharactersShowTheQuestionMark) {
    const std::set<int> missing = {3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 16, 17, 22};
    for (int code = 0; code < 256; ++code) {
        bool question = glyph_rows[code] == glyph_rows['?'];
        EXPECT_EQ(question, code == '?' || missing.contains(code)) << code;
    }
    EXPECT_GT(all_lit('?'), 0);
}

TEST(Glyphs, LettersAreDistinctAndUmlautsCarryDots) {
    EXPECT_GT(all_lit('A'), 0);
    EXPECT_GT(all_lit('a'), 0);
    EXPECT_NE(glyph_rows['A'], glyph_rows['a']);

    // Umlaut and base letter: the umlaut has pixels in rows where the base letter is empty.
    const std::pair<int, char> umlauts[] = {{0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'},
                                            {0x8E, 'A'}, {0x99, 'O'}, {0x9A, 'U'}};
    for (auto [umlaut, base] : umlauts) {
        EXPECT_NE(glyph_rows[umlaut], glyph_rows[base]) << umlaut;
        int dots = lit_count(umlaut, [&](int, int y) { return glyph_rows[base][y] == 0; });
        EXPECT_GE(dots, 4) << umlaut;
    }
    EXPECT_GT(all_lit(0xE1), 0);  // sharp s
    EXPECT_NE(glyph_rows[0xE1], glyph_rows['B']);
}

// Bit 7 is the leftmost pixel and row 0 the top: letters are neither mirrored nor upside down.
TEST(Glyphs, GlyphsAreUprightAndNotMirrored) {
    auto left = [](int x, int) { return x < 4; };
    auto right = [](int x, int) { return x >= 4; };
    auto top = [](int, int y) { return y < 7; };
    auto bottom = [](int, int y) { return y >= 7; };

    EXPECT_GT(lit_count('L', left), lit_count('L', right));
    EXPECT_GT(lit_count('J', right), lit_count('J', left));
    EXPECT_GT(lit_count('b', left), lit_count('b', right));
    EXPECT_GT(lit_count('d', right), lit_count('d', left));
    EXPECT_GT(lit_count('^', top), 0);
    EXPECT_EQ(lit_count('^', bottom), 0);
    EXPECT_GT(lit_count('_', bottom), 0);
    EXPECT_EQ(lit_count('_', top), 0);
    EXPECT_GT(lit_count('|', [](int x, int) { return x == 3 || x == 4; }), 0);
    EXPECT_EQ(lit_count('|', [](int x, int) { return x < 2 || x > 5; }), 0);
}

// All 256 glyphs in a 16x16 grid, enlarged, for looking at: glyphs.png in the test directory.
TEST(Glyphs, AllGlyphsAsPicture) {
    constexpr int scale = 3, cell_w = 9, cell_h = 15;
    testing_support::Image image;
    image.width = (16 * cell_w + 1) * scale;
    image.height = (16 * cell_h + 1) * scale;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, {80, 80, 80});
    for (int code = 0; code < 256; ++code) {
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 8; ++x) {
                screen::Rgb colour =
                    lit(code, x, y) ? screen::Rgb{255, 255, 255} : screen::Rgb{0, 0, 170};
                int px = (code % 16 * cell_w + 1 + x) * scale;
                int py = (code / 16 * cell_h + 1 + y) * scale;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        image.pixels[static_cast<size_t>(py + dy) * image.width + px + dx] = colour;
            }
        }
    }
    EXPECT_TRUE(testing_support::write_png("glyphs.png", image));
}

}  // namespace
