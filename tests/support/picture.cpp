/*
 * Carries pictures between the screen, PNG files and the reference images of the tests. Attributes
 * become RGB through the frame's palette, so images are compared by the colours seen.
 * compare_with_reference and keep_sheet_in_step both return an empty string when all is well and a
 * message otherwise, and both write the kept file instead of comparing when KVR_UPDATE_REFERENCES
 * is 1. Only the first leaves pictures behind to show a difference.
 */
#include "tests/support/picture.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "screen/readback.h"

namespace testing_support {

Image image_of(const screen::Frame& frame) {
    Image image;
    image.width = screen::screen_width;
    image.height = screen::screen_height;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // The mask keeps the index within the 16 colours an attribute can name.
        image.pixels[i] = frame.palette[frame.attributes[i] & 15];
    }
    return image;
}

Image current_image() { return image_of(screen::current_frame()); }

// The rectangle is not clipped here; its pixels are appended row by row, the order in which Image
// keeps them.
Image crop(const Image& image, int x, int y, int width, int height) {
    Image part;
    part.width = width;
    part.height = height;
    part.pixels.reserve(static_cast<size_t>(width) * height);
    for (int row = y; row < y + height; ++row) {
        for (int col = x; col < x + width; ++col) part.pixels.push_back(image.at(col, row));
    }
    return part;
}

namespace {

// Lets unique_ptr close the file on every return of write_png. It does not call the deleter for a
// null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool write_png(const std::string& path, const Image& image) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero; so it
    // has to stand before the first call that writes.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One buffer of three bytes a pixel serves all rows: pixel 2 fills bytes 6, 7 and 8.
    std::vector<png_byte> row(static_cast<size_t>(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const screen::Rgb c = image.at(x, y);
            row[x * 3] = c.r;
            row[x * 3 + 1] = c.g;
            row[x * 3 + 2] = c.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool read_png(const std::string& path, Image& image) {
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str())) return false;
    // Set between the two calls: reading the header fills in the file's own format, and
    // PNG_IMAGE_SIZE below depends on the format asked for.
    reader.format = PNG_FORMAT_RGB;
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(reader));
    if (!png_image_finish_read(&reader, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&reader);
        return false;
    }
    // `image` is touched only from here on, so a failed read leaves it as it was.
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = {buffer[i * 3], buffer[i * 3 + 1], buffer[i * 3 + 2]};
    }
    return true;
}

std::string reference_dir() { return KVR_REFERENCE_DIR; }

// The tile has to fit: nothing is clipped, and one that reached past the right edge would run on
// into the sheet's next row.
void paste(Image& sheet, const Image& tile, int x0, int y0) {
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            sheet.pixels[static_cast<size_t>(y0 + y) * sheet.width + x0 + x] = tile.at(x, y);
        }
    }
}

std::string keep_sheet_in_step(const std::string& path, const Image& sheet) {
    const char* update = std::getenv("KVR_UPDATE_REFERENCES");
    // getenv gives null when the variable is not set, and a std::string must not be made from
    // that, so the pointer is tested first.
    if (update && std::string(update) == "1") {
        return write_png(path, sheet) ? "" : "cannot write " + path;
    }
    Image kept;
    if (!read_png(path, kept)) return "cannot read " + path;
    // The sizes are compared too, because the pixels alone would not tell a 2 by 3 image from a 3
    // by 2 one.
    if (kept.width == sheet.width && kept.height == sheet.height && kept.pixels == sheet.pixels) {
        return "";
    }
    return path + " is out of step with the pictures; rewrite it with KVR_UPDATE_REFERENCES=1";
}

std::string compare_with_reference(const Image& image, const std::string& name) {
    const std::string path = reference_dir() + "/" + name;
    const char* update = std::getenv("KVR_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        return write_png(path, image) ? "" : "cannot write " + path;
    }
    // A reference in a folder of its own (an edition's) is written beside the others.
    std::string written = name;
    // The slash would name a folder that may not exist where the test runs: "a/b.png" leads to
    // "a_b.png.actual.png" in the working directory.
    std::replace(written.begin(), written.end(), '/', '_');
    Image reference;
    if (!read_png(path, reference)) return "no reference image " + path;
    // Settled before the loop, which uses one index for both images.
    if (reference.width != image.width || reference.height != image.height) {
        write_png(written + ".actual.png", image);
        return "size differs from " + path;
    }
    // Copied for its size only; every pixel is then set to black where the images agree and to
    // magenta where they differ.
    Image diff = image;
    int differing = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const size_t i = static_cast<size_t>(y) * image.width + x;
            const bool same = image.pixels[i] == reference.pixels[i];
            diff.pixels[i] = same ? screen::Rgb{0, 0, 0} : screen::Rgb{255, 0, 255};
            // The count goes up only at a differing pixel, and the test holds at the first of
            // them. Rows are scanned from the top, so that is the leftmost one in the topmost row
            // that differs.
            if (!same && differing++ == 0) {
                first_x = x;
                first_y = y;
            }
        }
    }
    if (differing == 0) return "";
    write_png(written + ".actual.png", image);
    write_png(written + ".diff.png", diff);
    return std::to_string(differing) + " pixels differ from " + path + ", first at (" +
           std::to_string(first_x) + ", " + std::to_string(first_y) + ")";
}

}  // namespace testing_support
