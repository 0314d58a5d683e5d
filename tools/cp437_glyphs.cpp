/*
 * Builds the 256-entry glyph table by trying sources in order for each code: the font itself, a
 * shape drawn by rule, then the font's question mark. Code 0 skips the search and stays blank. The
 * source of each choice is recorded beside its rows, so a caller can list the substitutes.
 */
#include "tools/cp437_glyphs.h"

#include <optional>
#include <stdexcept>

#include "screen/cp437.h"

namespace tools {
namespace {

// The highest bit is the leftmost pixel, so x = 0 sets 0x80 and x = 3 sets 0x10.
Glyph rows_where(auto lit) {
    Glyph g{};
    for (int y = 0; y < glyph_height; ++y)
        for (int x = 0; x < 8; ++x)
            if (lit(x, y)) g[y] |= static_cast<uint8_t>(0x80 >> x);
    return g;
}

// A small house: pointed roof, walls, floor.
constexpr Glyph house = {0x00, 0x00, 0x00, 0x10, 0x28, 0x44, 0x82,
                         0x82, 0x82, 0x82, 0x82, 0xFE, 0x00, 0x00};

// The glyphs drawn by rule when the font lacks the character.
std::optional<Glyph> rule_glyph(uint8_t code) {
    switch (code) {
        case 127:
            return house;
        case 178:
            // Every fourth pixel stays dark, shifted by one per row: row 0 is 0x77, row 1 is 0xEE.
            return rows_where([](int x, int y) { return (x + y) % 4 != 0; });
        case 220:
            // Rows 7 to 13 here and 0 to 6 for 223 share out the 14 rows without overlap.
            return rows_where([](int, int y) { return y >= 7; });
        case 221:
            return rows_where([](int x, int) { return x <= 3; });
        case 222:
            return rows_where([](int x, int) { return x >= 4; });
        case 223:
            return rows_where([](int, int y) { return y <= 6; });
        default:
            return std::nullopt;
    }
}

Glyph font_glyph(const PsfFont& font, int index) {
    Glyph g;
    for (int y = 0; y < glyph_height; ++y) g[y] = font.glyphs[index][y];
    return g;
}

}  // namespace

Cp437Glyphs choose_cp437_glyphs(const PsfFont& font) {
    // font_glyph reads 14 rows without checking, so this test has to come first.
    if (font.height != glyph_height)
        throw std::runtime_error("the font has " + std::to_string(font.height) +
                                 " rows per glyph, 14 are needed");
    int question = first_glyph_of(font, U'?');
    if (question < 0) throw std::runtime_error("the font has no \"?\"");

    Cp437Glyphs out;
    out.source[0] = GlyphSource::blank;
    for (int code = 1; code < 256; ++code) {
        int index = first_glyph_of(font, screen::cp437_to_unicode(static_cast<uint8_t>(code)));
        if (index >= 0) {
            out.rows[code] = font_glyph(font, index);
            out.source[code] = GlyphSource::font;
        } else if (auto rule = rule_glyph(static_cast<uint8_t>(code))) {
            out.rows[code] = *rule;
            out.source[code] = GlyphSource::rule;
        } else {
            out.rows[code] = font_glyph(font, question);
            out.source[code] = GlyphSource::question_mark;
        }
    }
    return out;
}

}  // namespace tools
