// Screens as PNG files: written, read back and compared exactly with reference images.
#pragma once

#include <string>
#include <vector>

#include "screen/device.h"

namespace testing_support {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<screen::Rgb> pixels;  // row by row
    screen::Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The colours of a frame (or of the current screen).
Image image_of(const screen::Frame& frame);
Image current_image();
// A part of an image.
Image crop(const Image& image, int x, int y, int width, int height);

// Copies `tile` into `sheet` with its top left corner at (x, y).
void paste(Image& sheet, const Image& tile, int x, int y);

bool write_png(const std::string& path, const Image& image);
bool read_png(const std::string& path, Image& image);

// The directory of the reference images in the source tree.
std::string reference_dir();
// Compares with the reference image `name` (a file name under tests/reference: the screens of
// an edition in its folder, de/ or en/; the picture fields, the same in both, beside them). With
// KVR_UPDATE_REFERENCES=1 in the environment the reference is written instead. On a
// mismatch writes NAME.actual.png and NAME.diff.png into the test's working directory and
// returns a description; an empty string means equal.
std::string compare_with_reference(const Image& image, const std::string& name);

// A sheet of pictures for people to look at, kept at `path` in step with the pictures: ""
// when the kept one is the same, or was rewritten because KVR_UPDATE_REFERENCES=1.
std::string keep_sheet_in_step(const std::string& path, const Image& sheet);

}  // namespace testing_support
