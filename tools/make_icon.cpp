// Build step: draws the application icon from the program's own intro picture.
// Usage: make_icon SIZE OUTPUT.png
//
// The intro picture is drawn by the trainer's own procedures on the scripted back end; its box
// is shown with square pixels (the screen's are taller than wide), scaled down by area
// averaging in linear light and centred on a transparent square of SIZE x SIZE pixels.

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/readback.h"
#include "screen/scripted/scripted_device.h"
#include "trainer/trainer.h"

namespace {

// The box the intro picture is drawn in, corners included.
constexpr int box_left = 110, box_top = 90, box_right = 510, box_bottom = 220;
constexpr int box_width = box_right - box_left + 1;
constexpr int box_height = box_bottom - box_top + 1;
// 640 x 350 pixels fill a 4:3 picture, so each pixel is this many times taller than wide.
constexpr double pixel_aspect = (3.0 / screen::screen_height) / (4.0 / screen::screen_width);

using Linear = std::array<double, 3>;

double to_linear(uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t to_srgb(double linear) {
    const double c =
        linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

// The intro picture's box, row by row, in linear light.
std::vector<Linear> draw_intro_box() {
    screen::ScriptedDevice device;
    screen::install_device(device);
    try {
        trainer::start_up();
        trainer::draw_intro_picture();
    } catch (const screen::ProgramEnded& ended) {
        throw std::runtime_error("the intro picture stopped the program: " + ended.message);
    }
    const screen::Frame frame = screen::current_frame();
    std::vector<Linear> box;
    box.reserve(static_cast<size_t>(box_width) * box_height);
    for (int y = box_top; y <= box_bottom; ++y) {
        for (int x = box_left; x <= box_right; ++x) {
            const screen::Rgb rgb =
                frame.palette[frame.attributes[y * screen::screen_width + x] & 15];
            box.push_back({to_linear(rgb.r), to_linear(rgb.g), to_linear(rgb.b)});
        }
    }
    return box;
}

// Length of the overlap of [a0, a1) and [b0, b1).
double overlap(double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

// RGBA rows of the icon: each icon pixel averages the box pixels it covers, weighted by the
// covered area; the part of it that lies outside the box is transparent.
std::vector<uint8_t> scale_to_square(const std::vector<Linear>& box, int size) {
    const double shown_height = box_height * pixel_aspect;
    const double scale = size / std::max<double>(box_width, shown_height);
    const double cell_width = scale, cell_height = scale * pixel_aspect;  // one box pixel
    const double left = (size - box_width * cell_width) / 2;
    const double top = (size - box_height * cell_height) / 2;

    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int oy = 0; oy < size; ++oy) {
        const int row_from = std::max(0, static_cast<int>(std::floor((oy - top) / cell_height)));
        const int row_to =
            std::min(box_height - 1, static_cast<int>(std::floor((oy + 1 - top) / cell_height)));
        for (int ox = 0; ox < size; ++ox) {
            const int col_from =
                std::max(0, static_cast<int>(std::floor((ox - left) / cell_width)));
            const int col_to =
                std::min(box_width - 1, static_cast<int>(std::floor((ox + 1 - left) / cell_width)));
            Linear sum{};
            double covered = 0;
            for (int row = row_from; row <= row_to; ++row) {
                const double y0 = top + row * cell_height;
                const double h = overlap(oy, oy + 1, y0, y0 + cell_height);
                for (int col = col_from; col <= col_to; ++col) {
                    const double x0 = left + col * cell_width;
                    const double weight = h * overlap(ox, ox + 1, x0, x0 + cell_width);
                    const Linear& c = box[static_cast<size_t>(row) * box_width + col];
                    for (int i = 0; i < 3; ++i) sum[i] += weight * c[i];
                    covered += weight;
                }
            }
            uint8_t* out = &rgba[(static_cast<size_t>(oy) * size + ox) * 4];
            if (covered <= 0) continue;  // letterbox: stays transparent black
            for (int i = 0; i < 3; ++i) out[i] = to_srgb(sum[i] / covered);
            out[3] = static_cast<uint8_t>(std::lround(std::min(covered, 1.0) * 255));
        }
    }
    return rgba;
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// libpng reports errors by a long jump back here; false when it did.
bool encode(png_structp png, png_infop info, FILE* file, png_bytepp rows, int size) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

void write_png(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot create " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("out of memory writing " + path);
    }
    std::vector<png_bytep> rows(size);
    for (int y = 0; y < size; ++y)
        rows[y] = const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * size * 4]);
    const bool encoded = encode(png, info, file.get(), rows.data(), size);
    png_destroy_write_struct(&png, &info);
    if (!encoded || std::fclose(file.release()) != 0) {
        std::remove(path.c_str());  // no broken icon for the next build to pick up
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: make_icon SIZE OUTPUT.png  (SIZE 16 to 1024)\n");
        return 2;
    }
    try {
        write_png(argv[2], scale_to_square(draw_intro_box(), size), size);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_icon: %s\n", e.what());
        return 1;
    }
}
