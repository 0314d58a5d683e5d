// Build step: draws the application icon from the program's own intro picture.
// Usage: make_icon SIZE OUTPUT.png    the icon as a PNG file, for the desktop
//        make_icon SIZE OUTPUT.cpp    the same icon as a table, for the window
//
// The intro picture is drawn by the trainer's own procedures on the scripted back end. The icon
// is a square part of it around the lamps, so that they are still large enough to see in a
// small icon; shown with square pixels (the screen's are taller than wide) and scaled down by
// area averaging in linear light.

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/readback.h"
#include "screen/scripted/scripted_device.h"
#include "trainer/trainer.h"

namespace {

// 640 x 350 pixels fill a 4:3 picture, so each pixel is this many times taller than wide.
constexpr double pixel_aspect = (3.0 / screen::screen_height) / (4.0 / screen::screen_width);
// The part of the screen the icon shows: the stern light, the fore masthead light, the
// sidelight and the bridge between them. As many rows as make it square when shown.
constexpr double crop_left = 142, crop_top = 99, crop_width = 114;
constexpr double crop_height = crop_width / pixel_aspect;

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

// The whole screen with the intro picture, row by row, in linear light.
std::vector<Linear> draw_intro_screen() {
    screen::ScriptedDevice device;
    screen::install_device(device);
    try {
        trainer::start_up();
        trainer::draw_intro_picture();
    } catch (const screen::ProgramEnded& ended) {
        throw std::runtime_error("the intro picture stopped the program: " + ended.message);
    }
    const screen::Frame frame = screen::current_frame();
    std::vector<Linear> pixels;
    pixels.reserve(static_cast<size_t>(screen::screen_width) * screen::screen_height);
    for (int i = 0; i < screen::screen_width * screen::screen_height; ++i) {
        const screen::Rgb rgb = frame.palette[frame.attributes[i] & 15];
        pixels.push_back({to_linear(rgb.r), to_linear(rgb.g), to_linear(rgb.b)});
    }
    return pixels;
}

// Length of the overlap of [a0, a1) and [b0, b1).
double overlap(double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

// RGBA rows of the icon: each icon pixel averages the screen pixels its part of the crop
// covers, weighted by the covered area.
std::vector<uint8_t> scale_crop(const std::vector<Linear>& pixels, int size) {
    const double step_x = crop_width / size, step_y = crop_height / size;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int oy = 0; oy < size; ++oy) {
        const double y0 = crop_top + oy * step_y, y1 = y0 + step_y;
        for (int ox = 0; ox < size; ++ox) {
            const double x0 = crop_left + ox * step_x, x1 = x0 + step_x;
            Linear sum{};
            double covered = 0;
            for (int y = static_cast<int>(y0); y < y1; ++y) {
                const double h = overlap(y0, y1, y, y + 1);
                for (int x = static_cast<int>(x0); x < x1; ++x) {
                    const double weight = h * overlap(x0, x1, x, x + 1);
                    const Linear& c = pixels[static_cast<size_t>(y) * screen::screen_width + x];
                    for (int i = 0; i < 3; ++i) sum[i] += weight * c[i];
                    covered += weight;
                }
            }
            uint8_t* out = &rgba[(static_cast<size_t>(oy) * size + ox) * 4];
            for (int i = 0; i < 3; ++i) out[i] = to_srgb(sum[i] / covered);
            out[3] = 255;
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

// The icon as a C++ table for the program's window.
void write_table(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
    std::ofstream out(path, std::ios::binary);
    out << "// Generated at build time from the intro picture; do not edit.\n"
        << "#include \"trainer/program_icon.h\"\n\n"
        << "namespace trainer {\n\n"
        << "const int program_icon_size = " << size << ";\n"
        << "const uint8_t program_icon_rgba[] = {\n";
    for (size_t i = 0; i < rgba.size(); ++i) {
        out << (i % 16 == 0 ? "    " : " ") << static_cast<int>(rgba[i]) << ','
            << (i % 16 == 15 ? "\n" : "");
    }
    out << "};\n\n}  // namespace trainer\n";
    out.close();
    if (!out) {
        std::remove(path.c_str());
        throw std::runtime_error("cannot write " + path);
    }
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: make_icon SIZE OUTPUT.png|OUTPUT.cpp  (SIZE 16 to 1024)\n");
        return 2;
    }
    try {
        const std::string output = argv[2];
        const std::vector<uint8_t> rgba = scale_crop(draw_intro_screen(), size);
        if (ends_with(output, ".cpp")) {
            write_table(output, rgba, size);
        } else {
            write_png(output, rgba, size);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_icon: %s\n", e.what());
        return 1;
    }
}
