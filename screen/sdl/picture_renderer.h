// Shows frames in a window: converts the attributes through the palette, enlarges the
// picture by a whole factor without blending, then smooths it down to the 4:3 picture box.
// The enlarged picture and the smoothed box are kept between frames, and only the rows that
// changed are enlarged and smoothed again; a frame that changes nothing is not drawn at all.
// A failing step falls back to a simpler one rather than leaving the window black.
#pragma once

#include <SDL.h>

#include "screen/device.h"
#include "screen/frame_pixels.h"
#include "screen/picture_geometry.h"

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
    // Makes the smoothed box for a box of this size; a new one is drawn in full.
    void fit_smoothed(const Box& box);
    // Brings the picture texture, the enlarged one and the smoothed box up to the rows of
    // the frame.
    bool update_stale_rows();
    bool enlarge_stale_rows();
    bool smooth_stale_rows(SDL_Texture* source, const Box& box);
    bool draw_bars(const Box& box, int width, int height);
    bool draw_box(SDL_Texture* source, int width, int height);
    // Shows the picture with as much of the kept work as still works.
    bool draw_picture(int width, int height);
    void mark_all_stale();
    bool any_stale() const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;   // 640x350, as the frame
    SDL_Texture* enlarged_ = nullptr;  // 640k x 350k; none: one smoothing stage
    // The box as the window shows it, copied into the window pixel for pixel; none: smoothed
    // straight into the window at every present.
    SDL_Texture* smoothed_ = nullptr;
    Box smoothed_size_{};          // the box it was made for (also when making it failed)
    bool keeps_smoothed_ = false;  // whether the renderer smooths a part as it does the whole
    bool full_presents_ = false;   // every present redraws all (a benchmark's yardstick)
    int max_texture_width_ = 0;
    int max_texture_height_ = 0;
    int wanted_factor_ = -1;  // for the output size seen last; -1: none chosen yet
    int output_width_ = 0;
    int output_height_ = 0;
    ShownPicture shown_{PixelLayout::argb_word};  // the last frame
    RowFlags stale_{};                            // rows of it not yet in the textures
    bool has_frame_ = false;
    bool window_current_ = false;  // the window shows the frame taken last, in full
    bool picture_smoothed_ = false;
};

}  // namespace screen::sdl
