// The graphics screen: palette, attributes and the line, box, circle, fill and path rules.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "screen/core.h"

namespace screen {
namespace core {
namespace {

GraphicsState graphics_state;

constexpr std::array<uint8_t, 16> default_palette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                     56, 57, 58, 59, 60, 61, 62, 63};

// The attribute a drawing call means by its colour argument.
int drawing_attribute(int colour) {
    if (colour < -1) illegal_call();
    if (colour == -1) return graphics_state.foreground;
    return std::min(colour, 15);
}

void touch() { graphics_state.changed = true; }

// Calls plot_fn for every pixel of the solid line from (x1, y1) to (x2, y2), in drawing order.
// The minor coordinate steps once the exact position has passed a quarter pixel, which makes
// the pixel set the same whichever end is given first.
template <typename PlotFn>
void trace_line(int x1, int y1, int x2, int y2, PlotFn plot_fn) {
    if (y1 == y2) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) plot_fn(x, y1);
        return;
    }
    int xa = x1, ya = y1, xb = x2, yb = y2;
    if (x2 < x1) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    const int dx = xb - xa;
    const int dy = yb - ya;
    const int s = dy > 0 ? 1 : -1;
    const int64_t major = std::max(dx, std::abs(dy));
    const int64_t minor = std::min(dx, std::abs(dy));
    auto q = [&](int64_t j) { return static_cast<int>((4 * minor * j + 3 * major) / (4 * major)); };
    if (dx == 0) {
        for (int y = ya;; y += s) {
            plot_fn(xa, y);
            if (y == yb) break;
        }
    } else if (dx > std::abs(dy)) {
        for (int64_t j = 0; j <= major; ++j) plot_fn(xa + static_cast<int>(j), ya + s * q(j));
    } else {
        for (int64_t j = 0; j <= major; ++j) plot_fn(xa + q(j), ya + s * static_cast<int>(j));
    }
}

// A line in a 16-bit pixel pattern, highest bit first; `bit` carries the pattern across the
// four sides of a box.
void styled_line(int x1, int y1, int x2, int y2, int attribute, uint16_t style, int& bit) {
    trace_line(x1, y1, x2, y2, [&](int x, int y) {
        if (style & (0x8000u >> bit)) plot(x, y, attribute);
        bit = (bit + 1) & 15;
    });
}

void filled_box(int x1, int y1, int x2, int y2, int attribute) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), screen_width - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), screen_height - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) plot(x, y, attribute);
    }
    // The part clipped away is counted without visiting it.
    const int64_t whole = int64_t{std::abs(x2 - x1) + 1} * (std::abs(y2 - y1) + 1);
    const int64_t shown =
        left <= right && top <= bottom ? int64_t{right - left + 1} * (bottom - top + 1) : 0;
    off_screen_pixels += whole - shown;
}

void line_of_kind(Point from, Point to, int colour, LineKind kind, int16_t style) {
    const int attribute = drawing_attribute(colour);
    const auto pattern = static_cast<uint16_t>(style);
    int bit = 0;
    switch (kind) {
        case LineKind::line:
            styled_line(from.x, from.y, to.x, to.y, attribute, pattern, bit);
            break;
        case LineKind::box:
            styled_line(from.x, to.y, to.x, to.y, attribute, pattern, bit);
            styled_line(from.x, from.y, to.x, from.y, attribute, pattern, bit);
            styled_line(to.x, from.y, to.x, to.y, attribute, pattern, bit);
            styled_line(from.x, from.y, from.x, to.y, attribute, pattern, bit);
            break;
        case LineKind::filled_box:
            filled_box(from.x, from.y, to.x, to.y, attribute);
            break;
        default:
            illegal_call();
    }
    graphics_state.last_point = to;
    graphics_state.drawing_colour = attribute;
    touch();
}

// Vertical offsets are scaled so that circles look round on the screen's tall pixels.
int scale_vertical(int v) { return (187 * v + 128) / 256; }

// Where a run of pixels of value v ends, scanning a row to the right; eight pixels at a time,
// since a fill crosses long runs of one value.
int run_end_right(const uint8_t* row, int from, int last, uint8_t v) {
    const uint64_t same = 0x0101010101010101ull * v;
    int i = from;
    for (uint64_t word; i + 8 <= last + 1; i += 8) {
        std::memcpy(&word, row + i, 8);
        if (word != same) break;
    }
    while (i <= last && row[i] == v) ++i;
    return i;  // first pixel past the run, or last + 1
}

int next_of(const uint8_t* row, int from, int last, uint8_t v) {
    const void* found = std::memchr(row + from, v, static_cast<size_t>(last - from + 1));
    return found ? static_cast<int>(static_cast<const uint8_t*>(found) - row) : last + 1;
}

// Span fill with an explicit stack, so any region up to the whole screen is fine.
void fill_region(int start_x, int start_y, int fill, int border) {
    auto& pixels = graphics_state.pixels;
    // Pixels of another attribute inside the region are painted over, so once painted they are
    // no longer told apart from the border by their value; a fill whose colour differs from
    // its border first gives the region's pixels a mark value, then paints them.
    constexpr uint8_t mark = 16;
    const auto stop = static_cast<uint8_t>(border);
    const auto paint = static_cast<uint8_t>(fill == border ? fill : mark);

    std::vector<std::pair<int16_t, int16_t>> pending;
    pending.emplace_back(start_x, start_y);
    bool marked = false;
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        uint8_t* row = &pixels[static_cast<size_t>(y) * screen_width];
        if (row[x] == stop || row[x] == paint) continue;
        // The span: the open pixels around x, up to the border, a painted pixel or the edge.
        int left = x, right = x;
        while (left > 0 && row[left - 1] != stop && row[left - 1] != paint) --left;
        while (right < screen_width - 1 && row[right + 1] != stop && row[right + 1] != paint) {
            ++right;
        }
        std::memset(row + left, paint, static_cast<size_t>(right - left + 1));
        marked = true;
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= screen_height) continue;
            const uint8_t* next = &pixels[static_cast<size_t>(ny) * screen_width];
            int i = left;
            while (i <= right) {
                // Skip closed pixels, seed the open run that follows, skip past it.
                i = run_end_right(next, i, right, stop);
                i = run_end_right(next, i, right, paint);
                if (i > right) break;
                if (next[i] == stop) continue;
                pending.emplace_back(static_cast<int16_t>(i), static_cast<int16_t>(ny));
                i = std::min(next_of(next, i, right, stop), next_of(next, i, right, paint));
            }
        }
    }
    if (marked && paint == mark) {
        std::replace(pixels.begin(), pixels.end(), mark, static_cast<uint8_t>(fill));
    }
}

// The path's commands in upper case, blanks left out: a blank may stand anywhere, also
// between a letter and its count.
std::string path_commands(std::string_view path) {
    std::string commands;
    for (char ch : path) {
        if (ch != ' ') commands += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return commands;
}

// The pen's unit step for each direction letter of a path.
struct PenStep {
    char letter;
    int dx;
    int dy;
};
constexpr PenStep pen_steps[] = {{'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
                                 {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1}};

const PenStep* pen_step(char letter) {
    for (const PenStep& step : pen_steps) {
        if (step.letter == letter) return &step;
    }
    return nullptr;
}

int parse_count(std::string_view commands, size_t& i) {
    if (i >= commands.size() || commands[i] < '0' || commands[i] > '9') return 1;
    int count = 0;
    while (i < commands.size() && commands[i] >= '0' && commands[i] <= '9') {
        count = count * 10 + (commands[i] - '0');
        if (count > 32767) illegal_call();
        ++i;
    }
    return count;
}

}  // namespace

GraphicsState& graphics() { return graphics_state; }

void reset_graphics() {
    graphics_state = GraphicsState{};
    graphics_state.palette = default_palette;
}

}  // namespace core

using core::graphics_state;

void set_graphics_mode(int16_t mode) {
    if (mode != 9) core::illegal_call();
    core::reset_graphics();
    core::reset_text();
}

void hide_key_line() {}

void clear_screen() {
    graphics_state.pixels.fill(0);
    graphics_state.last_point = {320, 175};
    graphics_state.drawing_colour = graphics_state.foreground;
    core::reset_text();
    core::touch();
}

void set_colour(int foreground) {
    if (foreground < 0 || foreground > 15) core::illegal_call();
    graphics_state.foreground = foreground;
}

void set_colour(int foreground, int background) {
    if (background < 0 || background > 63) core::illegal_call();
    set_colour(foreground);
    graphics_state.palette[0] = static_cast<uint8_t>(background);
    core::touch();
}

void draw_line(Point from, Point to, int colour, LineKind kind, int16_t style) {
    core::line_of_kind(from, to, colour, kind, style);
}

void draw_line_to(Point to, int colour, LineKind kind, int16_t style) {
    core::line_of_kind(graphics_state.last_point, to, colour, kind, style);
}

void draw_circle(Point centre, float radius, int colour) {
    if (!(radius >= 0 && radius < 32767.5f)) core::illegal_call();
    const int attribute = core::drawing_attribute(colour);
    const int r = static_cast<int>(std::nearbyint(radius));
    const int cx = centre.x, cy = centre.y;
    int x = 0, y = r, d = 1 - r;
    for (;;) {
        const int ys = core::scale_vertical(y), xs = core::scale_vertical(x);
        core::plot(cx + x, cy + ys, attribute);
        core::plot(cx - x, cy + ys, attribute);
        core::plot(cx + x, cy - ys, attribute);
        core::plot(cx - x, cy - ys, attribute);
        core::plot(cx + y, cy + xs, attribute);
        core::plot(cx - y, cy + xs, attribute);
        core::plot(cx + y, cy - xs, attribute);
        core::plot(cx - y, cy - xs, attribute);
        if (x >= y) break;
        if (d >= 0) {
            d += 2 - 2 * y;
            --y;
        }
        d += 2 * x + 3;
        ++x;
    }
    graphics_state.last_point = centre;
    graphics_state.drawing_colour = attribute;
    core::touch();
}

void flood_fill(Point start, int fill_colour, int border_colour) {
    const int fill = core::drawing_attribute(fill_colour);
    const int border =
        border_colour == foreground_colour ? fill : core::drawing_attribute(border_colour);
    graphics_state.last_point = start;
    graphics_state.drawing_colour = fill;
    if (start.x < 0 || start.x >= screen_width || start.y < 0 || start.y >= screen_height) {
        ++core::off_screen_pixels;  // the seed itself
        return;
    }
    core::fill_region(start.x, start.y, fill, border);
    core::touch();
}

void set_pixel(Point p, int colour) {
    const int attribute = core::drawing_attribute(colour);
    core::plot(p.x, p.y, attribute);
    graphics_state.last_point = p;
    graphics_state.drawing_colour = attribute;
    core::touch();
}

void draw_path(std::string_view path) {
    int pen_x = graphics_state.last_point.x, pen_y = graphics_state.last_point.y;
    const int attribute = graphics_state.drawing_colour;
    const std::string commands = core::path_commands(path);
    size_t i = 0;
    while (i < commands.size()) {
        char command = commands[i++];
        bool keep_pen = false;
        if (command == 'N') {
            if (i >= commands.size()) core::illegal_call();
            command = commands[i++];
            keep_pen = true;
        }
        const core::PenStep* step = core::pen_step(command);
        if (step == nullptr) core::illegal_call();
        const int ux = step->dx, uy = step->dy;
        const int n = core::parse_count(commands, i);
        const int to_x = pen_x + ux * n, to_y = pen_y + uy * n;
        if (to_x < -32768 || to_x > 32767 || to_y < -32768 || to_y > 32767) core::illegal_call();
        core::trace_line(pen_x, pen_y, to_x, to_y,
                         [attribute](int x, int y) { core::plot(x, y, attribute); });
        if (!keep_pen) {
            pen_x = to_x;
            pen_y = to_y;
        }
    }
    graphics_state.last_point = {static_cast<int16_t>(pen_x), static_cast<int16_t>(pen_y)};
    core::touch();
}

}  // namespace screen
