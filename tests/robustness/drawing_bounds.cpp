/*
 * Each seen_ function works out how far its call reaches, hands that to a check, and then passes
 * the call on unchanged, whether or not the check found anything. The checks share two file-wide
 * variables: a list of described faults, which the caller collects and empties, and a running
 * count of checked calls. Calls that continue from the pen take their start from
 * screen::last_point() before the service itself runs.
 */
#include "tests/robustness/drawing_bounds.h"

#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

#include "screen/readback.h"
#include "screen/screen.h"

// The services as the linker names them: `real_` reaches the service itself, `seen_` is what
// the program's calls reach instead (see CMakeLists.txt).
using screen::LineKind;
using screen::Point;
// With the linker's wrap option, calls to a symbol go to its __wrap_ name, and __real_ leads back
// to the original. The label spells out the parameter types, so a changed service signature needs
// the declaration and both labels changed together; the compiler does not compare them.
void real_draw_line(Point, Point, int, LineKind,
                    int16_t) asm("__real__ZN6screen9draw_lineENS_5PointES0_iNS_8LineKindEs");
void seen_draw_line(Point, Point, int, LineKind,
                    int16_t) asm("__wrap__ZN6screen9draw_lineENS_5PointES0_iNS_8LineKindEs");
void real_draw_line_to(Point, int, LineKind,
                       int16_t) asm("__real__ZN6screen12draw_line_toENS_5PointEiNS_8LineKindEs");
void seen_draw_line_to(Point, int, LineKind,
                       int16_t) asm("__wrap__ZN6screen12draw_line_toENS_5PointEiNS_8LineKindEs");
void real_draw_circle(Point, float, int) asm("__real__ZN6screen11draw_circleENS_5PointEfi");
void seen_draw_circle(Point, float, int) asm("__wrap__ZN6screen11draw_circleENS_5PointEfi");
void real_flood_fill(Point, int, int) asm("__real__ZN6screen10flood_fillENS_5PointEii");
void seen_flood_fill(Point, int, int) asm("__wrap__ZN6screen10flood_fillENS_5PointEii");
void real_set_pixel(Point, int) asm("__real__ZN6screen9set_pixelENS_5PointEi");
void seen_set_pixel(Point, int) asm("__wrap__ZN6screen9set_pixelENS_5PointEi");
// This spelling of string_view is the one libstdc++ gives; another standard library may mangle it
// differently.
void real_draw_path(std::string_view) asm(
    "__real__ZN6screen9draw_pathESt17basic_string_viewIcSt11char_traitsIcEE");
void seen_draw_path(std::string_view) asm(
    "__wrap__ZN6screen9draw_pathESt17basic_string_viewIcSt11char_traitsIcEE");

namespace robustness {
namespace {

std::vector<std::string> faults;
// Grows with clean calls too and is never reset, so an empty fault list can be told from a run
// where no call came through here.
long calls = 0;

bool on_screen(int x, int y) {
    return x >= 0 && x < screen::screen_width && y >= 0 && y < screen::screen_height;
}

std::string point_text(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// Both ends of a line, or two corners of a box, on the screen: then all of it is.
void check_span(const char* call, int x1, int y1, int x2, int y2) {
    ++calls;
    if (on_screen(x1, y1) && on_screen(x2, y2)) return;
    faults.push_back(std::string(call) + " " + point_text(x1, y1) + "-" + point_text(x2, y2) +
                     " reaches outside the screen");
}

void check_point(const char* call, Point p) {
    ++calls;
    if (!on_screen(p.x, p.y)) faults.push_back(std::string(call) + " at " + point_text(p.x, p.y));
}

// The pen's corners along the path; a path the services reject is theirs to stop.
void check_path(std::string_view path, Point start) {
    ++calls;
    int x = start.x, y = start.y;
    size_t i = 0;
    // Returns the next letter in upper case and steps past it, or 0 when only spaces are left.
    auto next_letter = [&] {
        while (i < path.size() && path[i] == ' ') ++i;
        return i < path.size() ? std::toupper(static_cast<unsigned char>(path[i++])) : 0;
    };
    while (i < path.size()) {
        int command = next_letter();
        if (command == 0) break;
        // N draws the move but leaves the pen where it was: from (10,20), "NU5R3" checks (10,15)
        // and then (13,20).
        const bool keep_pen = command == 'N';
        if (keep_pen) command = next_letter();
        int count = 0;
        bool digits = false;
        // The limit is tested before each digit is added, so count stays at or below 399999 and
        // cannot overflow.
        while (i < path.size() && std::isdigit(static_cast<unsigned char>(path[i])) &&
               count < 40000) {
            count = count * 10 + (path[i++] - '0');
            digits = true;
        }
        // A bare letter moves one pixel, while an explicit 0 stays 0; count alone could not tell
        // them apart.
        if (!digits) count = 1;
        int dx = 0, dy = 0;
        switch (command) {
            case 'U':
                dy = -count;
                break;
            case 'D':
                dy = count;
                break;
            case 'L':
                dx = -count;
                break;
            case 'R':
                dx = count;
                break;
            // Diagonals move count pixels on both axes: E5 from (10,20) ends at (15,15).
            case 'E':
                dx = count;
                dy = -count;
                break;
            case 'F':
                dx = count;
                dy = count;
                break;
            case 'G':
                dx = -count;
                dy = count;
                break;
            case 'H':
                dx = -count;
                dy = -count;
                break;
            default:
                return;
        }
        if (!on_screen(x + dx, y + dy)) {
            faults.push_back("draw_path \"" + std::string(path) + "\" from " +
                             point_text(start.x, start.y) + " leaves the screen at " +
                             point_text(x + dx, y + dy));
            // One fault per path is enough; later moves would start from a point already outside.
            return;
        }
        if (!keep_pen) {
            x += dx;
            y += dy;
        }
    }
}

}  // namespace

std::vector<std::string> take_drawing_faults() { return std::exchange(faults, {}); }
long drawing_calls_seen() { return calls; }

}  // namespace robustness

void seen_draw_line(Point from, Point to, int colour, LineKind kind, int16_t style) {
    robustness::check_span("draw_line", from.x, from.y, to.x, to.y);
    real_draw_line(from, to, colour, kind, style);
}

void seen_draw_line_to(Point to, int colour, LineKind kind, int16_t style) {
    const Point from = screen::last_point();
    robustness::check_span("draw_line_to", from.x, from.y, to.x, to.y);
    real_draw_line_to(to, colour, kind, style);
}

void seen_draw_circle(Point centre, float radius, int colour) {
    // Halves go to the even number in the default rounding mode, so 2.5 becomes 2.
    const int r = static_cast<int>(std::nearbyint(radius));
    // Adding 128 before dividing rounds to nearest: r = 5 gives 1063 / 256 = 4, where plain
    // division would give 3.
    const int v = (187 * r + 128) / 256;  // the vertical radius
    robustness::check_span("draw_circle", centre.x - r, centre.y - v, centre.x + r, centre.y + v);
    real_draw_circle(centre, radius, colour);
}

void seen_flood_fill(Point start, int fill_colour, int border_colour) {
    // Only the starting point is checked, not how far the fill spreads.
    robustness::check_point("flood_fill", start);
    real_flood_fill(start, fill_colour, border_colour);
}

void seen_set_pixel(Point p, int colour) {
    robustness::check_point("set_pixel", p);
    real_set_pixel(p, colour);
}

void seen_draw_path(std::string_view path) {
    robustness::check_path(path, screen::last_point());
    real_draw_path(path);
}
