/*
 * Turns a frame's palette attributes into 32-bit pixels through a table of 16 values worked out
 * once per call. ShownPicture keeps the attributes and palette of the frame it took last, and
 * take() compares each new row with that copy to decide which rows to convert and flag.
 */
#include "screen/frame_pixels.h"

#include <cstring>

namespace screen {

namespace {

// Whether two rows of attributes are equal, compared eight bytes at a time: the byte by byte
// compare of some C libraries (the browser build's among them) was most of a present's cost.
bool same_row(const uint8_t* a, const uint8_t* b) {
    // Each step reads eight bytes, so another width would read past the row's end.
    static_assert(screen_width % 8 == 0);
    for (int x = 0; x < screen_width; x += 8) {
        uint64_t u = 0;
        uint64_t v = 0;
        std::memcpy(&u, a + x, sizeof u);
        std::memcpy(&v, b + x, sizeof v);
        if (u != v) return false;
    }
    return true;
}

}  // namespace

std::array<uint32_t, 16> pixel_values(const Frame& frame, PixelLayout layout) {
    std::array<uint32_t, 16> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const Rgb c = frame.palette[i];
        if (layout == PixelLayout::argb_word) {
            values[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        } else {
            // Copied as bytes, so the order in memory is R, G, B, A whatever the machine's byte
            // order.
            const uint8_t bytes[4] = {c.r, c.g, c.b, 0xFF};
            std::memcpy(&values[i], bytes, sizeof bytes);
        }
    }
    return values;
}

void convert_rows(const Frame& frame, PixelLayout layout, uint32_t* out, int first_row,
                  int end_row) {
    const auto values = pixel_values(frame, layout);
    // `out` is indexed from the picture's top, not from first_row: rows 2 to 3 fill pixels 1280 to
    // 2559.
    const size_t begin = static_cast<size_t>(first_row) * screen_width;
    const size_t end = static_cast<size_t>(end_row) * screen_width;
    for (size_t i = begin; i < end; ++i) out[i] = values[frame.attributes[i] & 15];
}

ShownPicture::ShownPicture(PixelLayout layout)
    : layout_(layout),
      attributes_(static_cast<size_t>(screen_width) * screen_height),
      pixels_(attributes_.size()) {}

void ShownPicture::take(const Frame& frame, RowFlags& changed) {
    // Must be worked out before palette_ is overwritten. Without taken_any_, a first frame's rows
    // of zeros would match the fresh copy and go unflagged.
    const bool all = !taken_any_ || frame.palette != palette_;
    taken_any_ = true;
    palette_ = frame.palette;
    const auto values = pixel_values(frame, layout_);
    for (int y = 0; y < screen_height; ++y) {
        const size_t at = static_cast<size_t>(y) * screen_width;
        if (!all && same_row(&attributes_[at], &frame.attributes[at])) {
            continue;
        }
        std::memcpy(&attributes_[at], &frame.attributes[at], screen_width);
        for (size_t i = at; i < at + screen_width; ++i) {
            pixels_[i] = values[frame.attributes[i] & 15];
        }
        changed[static_cast<size_t>(y)] = true;
    }
}

}  // namespace screen
