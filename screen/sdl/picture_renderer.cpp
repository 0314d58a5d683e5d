#include "screen/sdl/picture_renderer.h"

#include "screen/frame_pixels.h"
#include "screen/picture_geometry.h"

namespace screen::sdl {

bool PictureRenderer::open(SDL_Renderer* renderer) {
    renderer_ = renderer;
    pixels_.assign(static_cast<size_t>(screen_width) * screen_height, 0xFF000000u);
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 screen_width, screen_height);
    if (!picture_) return false;
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    return fit_enlarged_to_output();
}

void PictureRenderer::close() {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    if (picture_) SDL_DestroyTexture(picture_);
    enlarged_ = picture_ = nullptr;
    renderer_ = nullptr;
    factor_ = 0;
}

bool PictureRenderer::fit_enlarged_to_output() {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    const int factor = enlarge_factor(w, h);
    if (enlarged_ && factor == factor_) return true;
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  screen_width * factor, screen_height * factor);
    if (!enlarged_) return false;
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    factor_ = factor;
    return true;
}

void PictureRenderer::show(const Frame& frame) {
    convert_rows(frame, PixelLayout::argb_word, pixels_.data(), 0, screen_height);
    has_frame_ = true;
    redraw();
}

void PictureRenderer::redraw() {
    if (!renderer_ || !has_frame_ || !fit_enlarged_to_output()) return;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return;

    SDL_UpdateTexture(picture_, nullptr, pixels_.data(), screen_width * sizeof(uint32_t));
    SDL_SetRenderTarget(renderer_, enlarged_);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Box box = picture_box(w, h);
    const SDL_Rect target{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, enlarged_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

}  // namespace screen::sdl
