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

// The smallest whole factor k with 640k >= width and 350k >= height of the output's picture
// box: the picture is first enlarged by k without blending, so every row stays as high as
// the next, then smoothed down to the box. The bars beside the box need no enlargement.
int enlarge_factor(int output_width, int output_height);

// `factor` made smaller until the enlarged picture fits a texture of at most the given size
// (0: no limit); 0 when not even the picture itself fits, and one smoothing stage from the
// picture straight to the box has to do.
int factor_within(int factor, int max_texture_width, int max_texture_height);

// `factor` made smaller until the enlarged picture holds at most `max_pixels` pixels; never
// below 1, the picture itself.
int factor_within_pixels(int factor, long long max_pixels);

// Rows first to end - 1.
struct RowSpan {
    int first, end;
    bool operator==(const RowSpan&) const = default;
};

// The rows of a picture box `box_height` rows high that picture rows first_row to end_row - 1
// take part in once smoothed: a row of the box blends the rows around its centre, so the span
// reaches two picture rows further each way, which covers the blend of any enlargement.
RowSpan box_rows_of(int first_row, int end_row, int box_height);

}  // namespace screen
