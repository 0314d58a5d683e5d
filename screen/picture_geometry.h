// Where the 640x350 picture goes in an output of any size: shown at 4:3, as on the monitors
// it was drawn for, centred and letterboxed.
#pragma once

namespace screen {

struct Box {
    int x, y, w, h;
    bool operator==(const Box&) const = default;
};

// The largest 4:3 rectangle centred in the output.
Box picture_box(int output_width, int output_height);

// The smallest whole factor k with 640k >= output width and 350k >= output height: the
// picture is first enlarged by k without blending, so every row stays as high as the next,
// then smoothed down to the picture box.
int enlarge_factor(int output_width, int output_height);

}  // namespace screen
