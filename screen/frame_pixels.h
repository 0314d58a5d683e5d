// A frame as 32-bit pixels for a back end's picture buffer.
#pragma once

#include <array>
#include <cstdint>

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

}  // namespace screen
