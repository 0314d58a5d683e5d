// Build step: converts the console font into the C++ table of the 256 code page 437 glyphs.
// Usage: make_glyphs FONT.psf.gz OUTPUT.cpp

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
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_glyphs FONT.psf.gz OUTPUT.cpp\n");
        return 2;
    }
    try {
        tools::Cp437Glyphs glyphs = tools::choose_cp437_glyphs(tools::read_psf_gz(argv[1]));
        std::ofstream out(argv[2], std::ios::binary);
        write_table(out, glyphs, argv[1]);
        out.close();
        if (!out) {
            std::remove(argv[2]);  // no half-written table for the next build to pick up
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        }
        std::printf("glyphs drawn by rule: %s\n",
                    codes_from(glyphs, tools::GlyphSource::rule).c_str());
        std::printf("glyphs drawn as \"?\": %s\n",
                    codes_from(glyphs, tools::GlyphSource::question_mark).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_glyphs: %s\n", e.what());
        return 1;
    }
}
