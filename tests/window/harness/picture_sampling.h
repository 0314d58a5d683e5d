// Reads the 640x350 picture back from a screenshot: finds the 4:3 picture box inside the
// window and samples each picture pixel at its centre.
#pragma once

#include <optional>
#include <string>

#include "tests/support/picture.h"
#include "tests/window/harness/x_server.h"

namespace window_testing {

struct PictureBox {
    int x = 0, y = 0, width = 0, height = 0;  // on the screen
    bool operator==(const PictureBox&) const = default;
};

// The bounding box of the pixels that are not black inside the window: the picture, since
// the border around it is black and the picture's background is not.
std::optional<PictureBox> find_picture_box(const testing_support::Image& screenshot,
                                           const WindowGeometry& window);

// The largest 4:3 box centred in the window, where the picture belongs.
PictureBox expected_picture_box(const WindowGeometry& window);

// Picture pixel (x, y) is read at X = ox + floor((x + 0.5) * vw / 640), likewise for Y.
testing_support::Image sample_picture(const testing_support::Image& screenshot,
                                      const PictureBox& box);

// Where two pictures of equal size differ: the first pixels that differ and how many do;
// empty when equal.
std::string describe_difference(const testing_support::Image& actual,
                                const testing_support::Image& expected);

}  // namespace window_testing
