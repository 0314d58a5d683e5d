// A console bitmap font as read from a gzipped PSF1 file: glyph rows and the Unicode
// characters each glyph stands for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct PsfFont {
    int height = 0;                              // rows per glyph, one byte per row
    std::vector<std::vector<uint8_t>> glyphs;    // in font order
    std::vector<std::vector<char32_t>> unicode;  // single characters of each glyph
};

// Reads a PSF1 font with a Unicode table; throws std::runtime_error on anything else.
PsfFont read_psf_gz(const std::string& path);

// The lowest glyph index whose Unicode list holds c, or -1.
int first_glyph_of(const PsfFont& font, char32_t c);

}  // namespace tools
