/*
 * Locates the picture inside a window on a screenshot, works out where it ought to be, and scales
 * it back to picture pixels. The found and the expected box are both in screen coordinates, so a
 * caller can compare them directly before sampling. The sampled picture then goes to
 * describe_difference, where an empty string means that the two are equal.
 */
#include "tests/window/harness/picture_sampling.h"

#include <algorithm>
#include <cstdio>

#include "screen/screen.h"

namespace window_testing {

std::optional<PictureBox> find_picture_box(const testing_support::Image& screenshot,
                                           const WindowGeometry& window) {
    // The box starts inside out, so the first pixel that is not black sets all four sides. As x is
    // at least 0, right stays -1 only when no such pixel was found.
    int left = window.x + window.width, top = window.y + window.height, right = -1, bottom = -1;
    // A window may reach past the screen's edges; the scan is cut to the part that the screenshot
    // holds.
    const int x_end = std::min(window.x + window.width, screenshot.width);
    const int y_end = std::min(window.y + window.height, screenshot.height);
    for (int y = std::max(0, window.y); y < y_end; ++y) {
        for (int x = std::max(0, window.x); x < x_end; ++x) {
            if (screenshot.at(x, y) == screen::Rgb{0, 0, 0}) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    return PictureBox{left, top, right - left + 1, bottom - top + 1};
}

PictureBox expected_picture_box(const WindowGeometry& window) {
    int w = window.width;
    // A 1000x600 window gives a height of 750, which is too tall, so the box becomes 800x600 and
    // starts 100 pixels in from the left.
    int h = window.width * 3 / 4;
    if (h > window.height) {
        h = window.height;
        w = window.height * 4 / 3;
    }
    return {window.x + (window.width - w) / 2, window.y + (window.height - h) / 2, w, h};
}

testing_support::Image sample_picture(const testing_support::Image& screenshot,
                                      const PictureBox& box) {
    testing_support::Image picture;
    picture.width = screen::screen_width;
    picture.height = screen::screen_height;
    picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        // Doubling keeps the half of the pixel centre in whole numbers. For 350 rows and a box 700
        // high, row 0 reads box row 1 and row 349 reads box row 699, so the samples stay inside
        // the box.
        const int sy = box.y + static_cast<int>((2 * y + 1) * static_cast<int64_t>(box.height) /
                                                (2 * picture.height));
        for (int x = 0; x < picture.width; ++x) {
            const int sx = box.x + static_cast<int>((2 * x + 1) * static_cast<int64_t>(box.width) /
                                                    (2 * picture.width));
            picture.pixels.push_back(screenshot.at(sx, sy));
        }
    }
    return picture;
}

std::string describe_difference(const testing_support::Image& actual,
                                const testing_support::Image& expected) {
    // The loops below index both pictures by the size of the first, so the sizes must agree.
    if (actual.width != expected.width || actual.height != expected.height) {
        return "sizes differ";
    }
    std::string first;
    int count = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const screen::Rgb a = actual.at(x, y);
            const screen::Rgb e = expected.at(x, y);
            if (a == e) continue;
            // Five pixels are spelled out, but counting goes on for the total.
            if (++count <= 5) {
                char line[96];
                std::snprintf(line, sizeof line, " (%d,%d) %02x%02x%02x instead of %02x%02x%02x;",
                              x, y, a.r, a.g, a.b, e.r, e.g, e.b);
                first += line;
            }
        }
    }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ:" + first;
}

}  // namespace window_testing
