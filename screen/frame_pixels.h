// A frame as 32-bit pixels for a back end's picture buffer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screen/device.h"

namespace screen {

enum class PixelLayout {
    argb_word,   // one word 0xAARRGGBB
    rgba_bytes,  // the bytes R, G, B, A in memory order (as a canvas holds them)
};

// The pixel value of every attribute under the frame's palette; alpha is opaque.
std::array<uint32_t, 16> pixel_values(const Frame& frame, PixelLayout layout);

// Converts the rows first_row to end_row - 1 of the frame into `out`, which holds the whole
// 640x350 picture.
void convert_rows(const Frame& frame, PixelLayout layout, uint32_t* out, int first_row,
                  int end_row);

// One flag a row of the picture.
using RowFlags = std::array<bool, screen_height>;

// The picture a back end shows, as 32-bit pixels, with the frame it was made from: a new frame
// is converted only where it differs, so a present that changes a few rows costs a few rows.
class ShownPicture {
public:
    explicit ShownPicture(PixelLayout layout);

    // Takes the frame as the one shown: converts the rows that differ from the frame taken
    // before (all of them at the first frame and after a palette change) and sets their flags
    // in `changed`, leaving the other flags as they are.
    void take(const Frame& frame, RowFlags& changed);

    // The whole picture, row by row.
    const uint32_t* pixels() const { return pixels_.data(); }

private:
    PixelLayout layout_;
    std::vector<uint8_t> attributes_;
    std::array<Rgb, 16> palette_{};
    std::vector<uint32_t> pixels_;
    bool taken_any_ = false;
};

}  // namespace screen
