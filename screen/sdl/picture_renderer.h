// Shows frames in a window: converts the attributes through the palette, enlarges the
// picture by a whole factor without blending, then smooths it down to the 4:3 picture box.
// The enlarged picture is kept between frames, and only the rows that changed are enlarged
// again; a failing step falls back to a simpler one rather than leaving the window black.
#pragma once

#include <SDL.h>

#include "screen/device.h"
#include "screen/frame_pixels.h"

namespace screen::sdl {

class PictureRenderer {
public:
    // Takes the renderer over; false (with SDL's error set) if no texture can be made.
    bool open(SDL_Renderer* renderer);
    void close();

    // Converts and shows a frame.
    void show(const Frame& frame);
    // Shows the last frame again, after the output changed size or was uncovered.
    void redraw();
    // Makes every texture afresh and shows the last frame, after the renderer lost them.
    void reset();

private:
    bool make_picture();
    // The picture's own scaling: without blending for the enlargement, smoothed when it is
    // drawn straight to the box.
    bool smooth_picture(bool smoothed);
    void destroy_textures();
    // Chooses the enlargement for an output of this size; a new one is drawn in full.
    void fit_enlarged(int width, int height);
    // Brings the picture texture and the enlarged one up to the rows of the frame.
    bool update_stale_rows();
    bool enlarge_stale_rows();
    bool draw_box(SDL_Texture* source, int width, int height);
    void mark_all_stale();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;   // 640x350, as the frame
    SDL_Texture* enlarged_ = nullptr;  // 640k x 350k; none: one smoothing stage
    int max_texture_width_ = 0;
    int max_texture_height_ = 0;
    int wanted_factor_ = -1;  // for the output size seen last; -1: none chosen yet
    int output_width_ = 0;
    int output_height_ = 0;
    ShownPicture shown_{PixelLayout::argb_word};  // the last frame
    RowFlags stale_{};                            // rows of it not yet in the textures
    bool has_frame_ = false;
    bool picture_smoothed_ = false;
};

}  // namespace screen::sdl
