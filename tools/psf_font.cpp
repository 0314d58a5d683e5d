/*
 * Decompresses a PSF1 font into memory and splits it into glyph rows and the characters each glyph
 * stands for. The header gives the glyph count and height, which fix where the Unicode table
 * begins. Both lists in the result share one index, so a position found by searching the
 * characters also selects the rows.
 */
#include "tools/psf_font.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tools {
namespace {

constexpr uint8_t psf1_magic[2] = {0x36, 0x04};
constexpr uint8_t mode_512_glyphs = 0x01;
constexpr uint8_t mode_has_table = 0x02;
constexpr uint8_t mode_has_sequences = 0x04;
constexpr uint16_t end_of_glyph = 0xFFFF;
constexpr uint16_t start_of_sequence = 0xFFFE;

// gzread returns 0 at the end of the data and a negative value on error; the unique_ptr closes the
// file when this throws, too.
std::vector<uint8_t> gunzip_file(const std::string& path) {
    std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
    if (!file) throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> data;
    uint8_t buffer[4096];
    for (;;) {
        int n = gzread(file.get(), buffer, sizeof buffer);
        if (n < 0) throw std::runtime_error("cannot decompress " + path);
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
    }
    return data;
}

}  // namespace

PsfFont read_psf_gz(const std::string& path) {
    std::vector<uint8_t> data = gunzip_file(path);
    if (data.size() < 4 || data[0] != psf1_magic[0] || data[1] != psf1_magic[1])
        throw std::runtime_error(path + " is not a PSF1 font");
    uint8_t mode = data[2];
    if (!(mode & (mode_has_table | mode_has_sequences)))
        throw std::runtime_error(path + " has no Unicode table");

    PsfFont font;
    font.height = data[3];
    size_t count = (mode & mode_512_glyphs) ? 512 : 256;
    // The bitmaps follow the 4-byte header: 256 glyphs of 14 rows put the table at 4 + 3584 =
    // 3588.
    size_t table_start = 4 + count * font.height;
    if (font.height == 0 || data.size() < table_start)
        throw std::runtime_error(path + " is truncated");
    for (size_t g = 0; g < count; ++g) {
        auto first = data.begin() + static_cast<std::ptrdiff_t>(4 + g * font.height);
        font.glyphs.emplace_back(first, first + font.height);
    }

    // Each glyph's entry: single characters, then optional sequences (skipped), then 0xFFFF.
    font.unicode.resize(count);
    size_t glyph = 0;
    bool in_sequences = false;
    // Stops once count glyphs are closed, so bytes after the last entry are ignored.
    for (size_t at = table_start; at + 1 < data.size() && glyph < count; at += 2) {
        // The low byte comes first: 0x41 0x00 gives 0x0041.
        uint16_t value = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
        if (value == end_of_glyph) {
            ++glyph;
            in_sequences = false;
        } else if (value == start_of_sequence) {
            in_sequences = true;
        } else if (!in_sequences) {
            font.unicode[glyph].push_back(value);
        }
    }
    // Each end marker closes one glyph, so a lower number here means the data ran out early.
    if (glyph < count) throw std::runtime_error(path + " has a truncated Unicode table");
    return font;
}

int first_glyph_of(const PsfFont& font, char32_t c) {
    for (size_t g = 0; g < font.unicode.size(); ++g) {
        const auto& list = font.unicode[g];
        if (std::find(list.begin(), list.end(), c) != list.end()) return static_cast<int>(g);
    }
    return -1;
}

}  // namespace tools
