/*
 * Works out in whole numbers where the picture lies in the output, how far it is enlarged within
 * the limits on texture and pixels, and which box rows a changed picture row touches.
 */
#include "screen/picture_geometry.h"

#include <algorithm>

#include "screen/screen.h"

namespace screen {

Box picture_box(int output_width, int output_height) {
    int w = output_width;
    int h = output_width * 3 / 4;
    // For 1920x1080 the full width would need 1440 rows, so the height decides: 1440x1080 at x
    // 240.
    if (h > output_height) {
        h = output_height;
        w = output_height * 4 / 3;
    }
    return {(output_width - w) / 2, (output_height - h) / 2, w, h};
}

int enlarge_factor(int output_width, int output_height) {
    const Box box = picture_box(output_width, output_height);
    // Both divisions round up: a 1440x1080 box gives 3 and 4, so 4.
    const int kx = (box.w + screen_width - 1) / screen_width;
    const int ky = (box.h + screen_height - 1) / screen_height;
    return std::max({1, kx, ky});
}

int factor_within(int factor, int max_texture_width, int max_texture_height) {
    if (max_texture_width > 0) factor = std::min(factor, max_texture_width / screen_width);
    if (max_texture_height > 0) factor = std::min(factor, max_texture_height / screen_height);
    return std::max(factor, 0);
}

int factor_within_pixels(int factor, long long max_pixels) {
    // Counted in long long, since the enlarged product can pass the range of an int.
    const long long picture = static_cast<long long>(screen_width) * screen_height;
    while (factor > 1 && picture * factor * factor > max_pixels) --factor;
    return std::max(factor, 1);
}

RowSpan box_rows_of(int first_row, int end_row, int box_height) {
    constexpr int reach = 2;
    // The start rounds down and the end up, so partly covered rows count: row 10 alone in a
    // 700-row box gives 16 to 26.
    const int first = std::max(0, first_row - reach) * box_height / screen_height;
    const int end =
        (std::min(screen_height, end_row + reach) * box_height + screen_height - 1) / screen_height;
    return {first, end};
}

}  // namespace screen
