// Shows frames in a window: converts the attributes through the palette, enlarges the
// picture by a whole factor without blending, then smooths it down to the 4:3 picture box.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "screen/device.h"

namespace screen::sdl {

class PictureRenderer {
public:
    // Takes the renderer over; false (with SDL's error set) if its textures cannot be made.
    bool open(SDL_Renderer* renderer);
    void close();

    // Converts and shows a frame.
    void show(const Frame& frame);
    // Shows the last frame again, after the output changed size or was uncovered.
    void redraw();

private:
    bool fit_enlarged_to_output();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;   // 640x350, as the frame
    SDL_Texture* enlarged_ = nullptr;  // 640k x 350k
    int factor_ = 0;
    std::vector<uint32_t> pixels_;
    bool has_frame_ = false;
};

}  // namespace screen::sdl
