// The 8x14 glyphs of the 256 code page 437 characters; bit 7 of a row is its leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

using GlyphRows = std::array<uint8_t, 14>;
extern const std::array<GlyphRows, 256> glyph_rows;

}  // namespace screen
