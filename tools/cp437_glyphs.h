// The 256 code page 437 glyphs chosen from a font, with the rule glyphs for what it lacks.
#pragma once

#include <array>
#include <cstdint>

#include "tools/psf_font.h"

namespace tools {

constexpr int glyph_height = 14;
using Glyph = std::array<uint8_t, glyph_height>;

enum class GlyphSource { blank, font, rule, question_mark };

struct Cp437Glyphs {
    std::array<Glyph, 256> rows{};
    std::array<GlyphSource, 256> source{};
};

// Throws std::runtime_error when the font is not 14 rows high or lacks "?".
Cp437Glyphs choose_cp437_glyphs(const PsfFont& font);

}  // namespace tools
