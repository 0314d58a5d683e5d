// Build step: converts the console font into the C++ table of the 256 code page 437 glyphs.
// Usage: make_glyphs [--verbose] FONT.psf.gz OUTPUT.cpp
// The table notes which codes the font lacks (drawn by rule, or as "?"); --verbose also
// prints that list, which a normal build keeps quiet about since it reads like a warning.

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/cp437_glyphs.h"
#include "tools/psf_font.h"

namespace {

std::string codes_from(const tools::Cp437Glyphs& glyphs, tools::GlyphSource source) {
    std::string list;
    for (int code = 0; code < 256; ++code)
        if (glyphs.source[code] == source) {
            if (!list.empty()) list += ' ';
            list += std::to_string(code);
        }
    return list.empty() ? "none" : list;
}

void write_table(std::ostream& out, const tools::Cp437Glyphs& glyphs, const std::string& font) {
    out << "// Generated at build time from " << font << "; do not edit.\n"
        << "// The glyphs are the font's, under the SIL Open Font License 1.1: Terminus Font,\n"
        << "// copyright (c) 2010 Dimitar Toshkov Zhekov (the notice in full: LICENSE.glyphs).\n"
        << "// Drawn by rule: " << codes_from(glyphs, tools::GlyphSource::rule) << "\n"
        << "// Drawn as \"?\": " << codes_from(glyphs, tools::GlyphSource::question_mark) << "\n"
        << "#include \"screen/glyphs.h\"\n\n"
        << "namespace screen {\n\n"
        << "const std::array<GlyphRows, 256> glyph_rows = {{\n";
    char hex[8];
    for (int code = 0; code < 256; ++code) {
        out << "    {{";
        for (int y = 0; y < tools::glyph_height; ++y) {
            std::snprintf(hex, sizeof hex, "0x%02X", glyphs.rows[code][y]);
            out << (y ? ", " : "") << hex;
        }
        out << "}},  // " << code << "\n";
    }
    out << "}};\n\n}  // namespace screen\n";
}

}  // namespace

int main(int argc, char** argv) {
    const bool verbose = argc == 4 && std::string(argv[1]) == "--verbose";
    if (argc != (verbose ? 4 : 3)) {
        std::fprintf(stderr, "usage: make_glyphs [--verbose] FONT.psf.gz OUTPUT.cpp\n");
        return 2;
    }
    const char* font = argv[verbose ? 2 : 1];
    const char* output = argv[verbose ? 3 : 2];
    try {
        tools::Cp437Glyphs glyphs = tools::choose_cp437_glyphs(tools::read_psf_gz(font));
        std::ofstream out(output, std::ios::binary);
        write_table(out, glyphs, font);
        out.close();
        if (!out) {
            std::remove(output);  // no half-written table for the next build to pick up
            throw std::runtime_error(std::string("cannot write ") + output);
        }
        if (verbose) {
            std::printf("glyphs drawn by rule: %s\n",
                        codes_from(glyphs, tools::GlyphSource::rule).c_str());
            std::printf("glyphs drawn as \"?\": %s\n",
                        codes_from(glyphs, tools::GlyphSource::question_mark).c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_glyphs: %s\n", e.what());
        return 1;
    }
}
