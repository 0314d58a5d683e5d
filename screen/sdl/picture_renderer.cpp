#include "screen/sdl/picture_renderer.h"

#include <algorithm>
#include <vector>

#include "screen/sdl/measuring.h"

namespace screen::sdl {

namespace {

constexpr int row_pitch = screen_width * sizeof(uint32_t);
// Changed rows closer together than this are enlarged in one copy: each copy has a cost of
// its own, a few rows more have next to none.
constexpr int joined_gap = 8;

struct Band {
    int first, end;
};

std::vector<Band> bands_of(const RowFlags& stale) {
    std::vector<Band> bands;
    for (int y = 0; y < screen_height; ++y) {
        if (!stale[y]) continue;
        if (!bands.empty() && y - bands.back().end < joined_gap) {
            bands.back().end = y + 1;
        } else {
            bands.push_back({y, y + 1});
        }
    }
    return bands;
}

}  // namespace

bool PictureRenderer::open(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        max_texture_width_ = info.max_texture_width;
        max_texture_height_ = info.max_texture_height;
        // Only a renderer that clips by leaving pixels out blends a clipped copy as it blends
        // the whole: SDL's own software renderer makes a smaller copy of it, which blends
        // differently.
        keeps_smoothed_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    full_presents_ = measuring::presents_in_full();
    // The benchmark's yardstick smooths the whole picture straight into the window at every
    // present, the least a present in full does.
    if (full_presents_) keeps_smoothed_ = false;
    mark_all_stale();
    return make_picture();
}

void PictureRenderer::close() {
    destroy_textures();
    renderer_ = nullptr;
}

bool PictureRenderer::make_picture() {
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 screen_width, screen_height);
    if (picture_) SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    wanted_factor_ = -1;
    picture_smoothed_ = false;
    mark_all_stale();
    return picture_ != nullptr && SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest) == 0;
}

bool PictureRenderer::smooth_picture(bool smoothed) {
    // Set only when it changes: SDL's OpenGL renderer binds the texture for this behind the
    // back of its own record of what is bound, and a later copy may then read the wrong one.
    if (smoothed == picture_smoothed_) return true;
    picture_smoothed_ = smoothed;
    return SDL_SetTextureScaleMode(picture_,
                                   smoothed ? SDL_ScaleModeLinear : SDL_ScaleModeNearest) == 0;
}

void PictureRenderer::destroy_textures() {
    if (smoothed_) SDL_DestroyTexture(smoothed_);
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    if (picture_) SDL_DestroyTexture(picture_);
    smoothed_ = enlarged_ = picture_ = nullptr;
    smoothed_size_ = {};
    wanted_factor_ = -1;
    window_current_ = false;
}

void PictureRenderer::mark_all_stale() { stale_.fill(true); }

bool PictureRenderer::any_stale() const {
    return std::find(stale_.begin(), stale_.end(), true) != stale_.end();
}

void PictureRenderer::show(const Frame& frame) {
    shown_.take(frame, stale_);
    // The benchmark's yardstick: every present enlarges the whole picture again.
    if (full_presents_) mark_all_stale();
    has_frame_ = true;
    // The trainer presents whenever it drew, also when it drew the same pixels again; the
    // window already shows those. A size change not seen yet still redraws.
    int width = 0;
    int height = 0;
    if (window_current_ && !any_stale() &&
        SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width == output_width_ &&
        height == output_height_) {
        return;
    }
    redraw();
}

void PictureRenderer::reset() {
    if (!renderer_) return;
    destroy_textures();
    make_picture();
    redraw();
}

void PictureRenderer::fit_enlarged(int width, int height) {
    if (width != output_width_ || height != output_height_) {
        output_width_ = width;
        output_height_ = height;
        mark_all_stale();
    }
    const int wanted =
        factor_within(enlarge_factor(width, height), max_texture_width_, max_texture_height_);
    if (wanted == wanted_factor_) return;
    wanted_factor_ = wanted;
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
    // A texture the renderer cannot make at this size may still be made a little smaller.
    for (int factor = wanted; factor >= 1 && !enlarged_; --factor) {
        enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      screen_width * factor, screen_height * factor);
    }
    if (enlarged_) {
        SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(enlarged_, SDL_BLENDMODE_NONE);
    }
    mark_all_stale();
}

void PictureRenderer::fit_smoothed(const Box& box) {
    if (!keeps_smoothed_ || (box.w == smoothed_size_.w && box.h == smoothed_size_.h)) return;
    smoothed_size_ = box;
    if (smoothed_) SDL_DestroyTexture(smoothed_);
    smoothed_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  box.w, box.h);
    // Copied one to one: nothing to blend.
    if (smoothed_) {
        SDL_SetTextureScaleMode(smoothed_, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(smoothed_, SDL_BLENDMODE_NONE);
    }
    mark_all_stale();
}

bool PictureRenderer::update_stale_rows() {
    for (const Band band : bands_of(stale_)) {
        const SDL_Rect rows{0, band.first, screen_width, band.end - band.first};
        const uint32_t* first = shown_.pixels() + static_cast<size_t>(band.first) * screen_width;
        if (SDL_UpdateTexture(picture_, &rows, first, row_pitch) != 0) return false;
    }
    return true;
}

bool PictureRenderer::enlarge_stale_rows() {
    int width = 0;
    if (SDL_QueryTexture(enlarged_, nullptr, nullptr, &width, nullptr) != 0) return false;
    const int factor = width / screen_width;
    if (!smooth_picture(false) || SDL_SetRenderTarget(renderer_, enlarged_) != 0) return false;
    bool copied = true;
    for (const Band band : bands_of(stale_)) {
        const SDL_Rect from{0, band.first, screen_width, band.end - band.first};
        const SDL_Rect to{0, band.first * factor, width, from.h * factor};
        copied = copied && SDL_RenderCopy(renderer_, picture_, &from, &to) == 0;
    }
    return SDL_SetRenderTarget(renderer_, nullptr) == 0 && copied;
}

bool PictureRenderer::smooth_stale_rows(SDL_Texture* source, const Box& box) {
    if (SDL_SetRenderTarget(renderer_, smoothed_) != 0) return false;
    // The whole picture is drawn over the whole box each time, and only the rows that
    // changed let through: every pixel is blended exactly as in a present of everything.
    bool drawn = true;
    for (const Band band : bands_of(stale_)) {
        const RowSpan rows = box_rows_of(band.first, band.end, box.h);
        const SDL_Rect clip{0, rows.first, box.w, rows.end - rows.first};
        drawn = drawn && SDL_RenderSetClipRect(renderer_, &clip) == 0 &&
                SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
    }
    const bool cleared = SDL_RenderSetClipRect(renderer_, nullptr) == 0;
    return SDL_SetRenderTarget(renderer_, nullptr) == 0 && cleared && drawn;
}

bool PictureRenderer::draw_bars(const Box& box, int width, int height) {
    const SDL_Rect bars[] = {{0, 0, box.x, height},
                             {box.x + box.w, 0, width - box.x - box.w, height},
                             {box.x, 0, box.w, box.y},
                             {box.x, box.y + box.h, box.w, height - box.y - box.h}};
    // A window larger than the renderer can draw in one piece is cleared whole instead.
    const bool fits = (max_texture_width_ <= 0 || width <= max_texture_width_) &&
                      (max_texture_height_ <= 0 || height <= max_texture_height_);
    return SDL_RenderSetViewport(renderer_, nullptr) == 0 &&
           SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255) == 0 &&
           (fits ? SDL_RenderFillRects(renderer_, bars, 4) : SDL_RenderClear(renderer_)) == 0;
}

bool PictureRenderer::draw_box(SDL_Texture* source, int width, int height) {
    const Box box = picture_box(width, height);
    const SDL_Rect target{box.x, box.y, box.w, box.h};
    // The box covers its part of the window whole, so only the bars beside it are filled,
    // not the whole window cleared first. The box is drawn as a viewport of its own: a
    // window wider or higher than the renderer can draw in one piece (an OpenGL viewport has
    // a largest size) still gets its box in the right place, as long as the box itself is
    // not that large.
    return draw_bars(box, width, height) && SDL_RenderSetViewport(renderer_, &target) == 0 &&
           SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
}

void PictureRenderer::redraw() {
    if (!renderer_ || !has_frame_) return;
    window_current_ = false;
    if (!picture_ && !make_picture()) return;
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
        return;
    }
    fit_enlarged(width, height);
    fit_smoothed(picture_box(width, height));
    if (!update_stale_rows()) {
        // The picture texture is no good: made afresh at the next frame.
        destroy_textures();
        return;
    }
    const bool shown = draw_picture(width, height);
    stale_.fill(false);
    if (shown) SDL_RenderPresent(renderer_);
    window_current_ = shown;
}

bool PictureRenderer::draw_picture(int width, int height) {
    if (enlarged_ && !enlarge_stale_rows()) {
        // Two stages do not work here: one smoothing stage from the picture itself.
        SDL_DestroyTexture(enlarged_);
        enlarged_ = nullptr;
        mark_all_stale();
    }
    SDL_Texture* const source = enlarged_ ? enlarged_ : picture_;
    if (!smooth_picture(source == picture_)) return false;
    if (smoothed_) {
        if (smooth_stale_rows(source, picture_box(width, height)) &&
            draw_box(smoothed_, width, height)) {
            return true;
        }
        // Smoothed straight into the window from now on.
        SDL_DestroyTexture(smoothed_);
        smoothed_ = nullptr;
    }
    if (draw_box(source, width, height)) return true;
    if (source == picture_) return false;
    // Nor does the enlarged picture show: one smoothing stage from the picture itself.
    SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
    return smooth_picture(true) && draw_box(picture_, width, height);
}

}  // namespace screen::sdl
