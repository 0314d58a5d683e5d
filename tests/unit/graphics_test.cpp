// The drawing rules where they are easy to get subtly wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/screen_fixture.h"

namespace {

using screen::LineKind;
using screen::Point;
using PixelSet = std::set<std::pair<int, int>>;

class GraphicsTest : public testing_support::ScreenTest {};

TEST_F(GraphicsTest, SteepLineStepsAtAQuarterPixelAndIsTheSameBothWays) {
    screen::draw_line({235, 120}, {236, 70}, 8);
    PixelSet expected;
    for (int y = 120; y >= 108; --y) expected.insert({235, y});
    for (int y = 107; y >= 70; --y) expected.insert({236, y});
    EXPECT_EQ(pixels_of(8), expected);
    EXPECT_EQ(expected.size(), 51u);

    screen::clear_screen();
    screen::draw_line({236, 70}, {235, 120}, 8);
    EXPECT_EQ(pixels_of(8), expected);
}

TEST_F(GraphicsTest, EveryLineSetsTheSamePixelsWhicheverEndComesFirst) {
    const std::pair<Point, Point> lines[] = {{{10, 10}, {30, 17}},     {{230, 214}, {244, 192}},
                                             {{5, 100}, {105, 235}},   {{600, 3}, {17, 344}},
                                             {{300, 300}, {300, 200}}, {{40, 40}, {80, 80}},
                                             {{20, 272}, {620, 272}},  {{133, 203}, {140, 191}}};
    for (const auto& [a, b] : lines) {
        screen::clear_screen();
        screen::draw_line(a, b, 7);
        const PixelSet forward = pixels_of(7);
        screen::clear_screen();
        screen::draw_line(b, a, 7);
        EXPECT_EQ(pixels_of(7), forward) << a.x << "," << a.y << " - " << b.x << "," << b.y;
    }
}

TEST_F(GraphicsTest, LineLengthsAndDiagonals) {
    screen::draw_line({20, 272}, {620, 272}, 11);
    EXPECT_EQ(pixels_of(11).size(), 601u);
    screen::draw_line({50, 50}, {50, 50}, 12);
    EXPECT_EQ(pixels_of(12), (PixelSet{{50, 50}}));
    screen::draw_line({100, 100}, {110, 90}, 13);
    PixelSet diagonal;
    for (int j = 0; j <= 10; ++j) diagonal.insert({100 + j, 100 - j});
    EXPECT_EQ(pixels_of(13), diagonal);
}

TEST_F(GraphicsTest, LinesAreCutAtTheScreenEdgeAndSetTheLastPoint) {
    screen::draw_line({-100, 10}, {700, 10}, 5);
    EXPECT_EQ(pixels_of(5).size(), 640u);
    EXPECT_EQ(screen::last_point().x, 700);
    screen::draw_line_to({700, 20}, 6);
    EXPECT_TRUE(pixels_of(6).empty());
    EXPECT_EQ(screen::drawing_colour(), 6);
}

// The pixels an operation would have set outside the screen.
int64_t outside(void (*draw)()) {
    const int64_t before = screen::off_screen_pixels();
    draw();
    return screen::off_screen_pixels() - before;
}

// What is clipped at the edge is counted, pixel by pixel.
TEST_F(GraphicsTest, PixelsClippedAtTheEdgeAreCounted) {
    EXPECT_EQ(outside([] { screen::draw_line({0, 0}, {639, 349}, 15, LineKind::filled_box); }), 0);
    EXPECT_EQ(outside([] { screen::draw_circle({3, 100}, 3, 15); }), 0) << "a lamp at the edge";
    EXPECT_EQ(outside([] {
                  screen::set_pixel({272, 206}, 8);
                  screen::draw_path("nu2nd2l2r4");
              }),
              0);
    EXPECT_EQ(outside([] { screen::draw_line({600, 10}, {640, 10}, 15); }), 1);
    EXPECT_EQ(outside([] { screen::draw_line({-100, 10}, {700, 10}, 15); }), 100 + 61);
    EXPECT_EQ(outside([] {
                  screen::draw_line({-16, 5}, {-1, 5}, 15, LineKind::line, 0x00ff);
              }),
              8)
        << "only the pixels the style sets";
    EXPECT_EQ(outside([] { screen::draw_line({-10, 0}, {9, 1}, 15, LineKind::filled_box); }), 20);
    EXPECT_EQ(outside([] {
                  screen::draw_line({700, 0}, {709, 9}, 15, LineKind::filled_box);
              }),
              100);
    // A box's top side, and the top ends of its two upright sides.
    EXPECT_EQ(outside([] { screen::draw_line({10, -1}, {19, 0}, 15, LineKind::box); }), 10 + 2);
    // The leftmost column of the circle, each of its pixels plotted twice.
    EXPECT_EQ(outside([] { screen::draw_circle({2, 100}, 3, 15); }), 4);
    EXPECT_EQ(outside([] { screen::flood_fill({-1, 5}, 15); }), 1) << "the seed";
    EXPECT_EQ(outside([] { screen::set_pixel({0, 350}, 15); }), 1);
    EXPECT_EQ(outside([] {
                  screen::set_pixel({10, 10}, 15);
                  screen::draw_path("r5 nu20 d2");
              }),
              10)
        << "a line drawn with the pen kept";
}

TEST_F(GraphicsTest, BoxAndFilledBoxIncludeTheirEdges) {
    screen::draw_line({10, 20}, {15, 23}, 4, LineKind::box);
    EXPECT_EQ(pixels_of(4).size(), 2u * 6 + 2u * 2);
    screen::draw_line({30, 30}, {32, 31}, 3, LineKind::filled_box);
    EXPECT_EQ(pixels_of(3), (PixelSet{{30, 30}, {31, 30}, {32, 30}, {30, 31}, {31, 31}, {32, 31}}));
}

// The circle rule's tables, row by row from the top, as offsets from the centre.
void expect_circle(float radius, const std::vector<std::string>& rows) {
    const int half_width = static_cast<int>(rows[0].size() / 2);
    const int half_height = static_cast<int>(rows.size() / 2);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int col = 0; col < static_cast<int>(rows[row].size()); ++col) {
            const int attribute =
                screen::pixel_attribute(100 + col - half_width, 100 + row - half_height);
            EXPECT_EQ(attribute == 9, rows[row][col] == '#')
                << "radius " << radius << " dx " << col - half_width << " dy " << row - half_height;
        }
    }
}

TEST_F(GraphicsTest, CirclesFollowTheVerticalScaling) {
    screen::draw_circle({100, 100}, 3, 9);
    EXPECT_EQ(pixels_of(9).size(), 16u);
    expect_circle(3, {"..###..", "##...##", "#.....#", "##...##", "..###.."});

    screen::clear_screen();
    screen::draw_circle({100, 100}, 6, 9);
    EXPECT_EQ(pixels_of(9).size(), 28u);
    expect_circle(
        6, {"...#######...", "..#.......#..", ".#.........#.", "#...........#", "#...........#",
            "#...........#", ".#.........#.", "..#.......#..", "...#######..."});
    EXPECT_EQ(screen::last_point().x, 100);
}

TEST_F(GraphicsTest, AFilledLampIsASevenByFiveBlot) {
    screen::draw_circle({120, 85}, 3, 12);
    screen::flood_fill({120, 85}, 12);
    const PixelSet blot = pixels_of(12);
    EXPECT_EQ(blot.size(), 27u);
    for (const auto& [x, y] : blot) {
        EXPECT_LE(std::abs(x - 120), 3);
        EXPECT_LE(std::abs(y - 85), 2);
    }
}

TEST_F(GraphicsTest, TrianglesMeetingAtOnePixelAreFilledApart) {
    screen::draw_line({230, 192}, {244, 192}, 8);
    screen::draw_line_to({230, 214}, 8);
    screen::draw_line_to({244, 214}, 8);
    screen::draw_line_to({230, 192}, 8);
    EXPECT_EQ(screen::pixel_attribute(237, 203), 8);
    screen::flood_fill({235, 195}, 8);
    // The lower triangle is still open.
    EXPECT_EQ(screen::pixel_attribute(237, 210), 0);
    const size_t after_upper = pixels_of(8).size();
    screen::flood_fill({235, 210}, 8);
    EXPECT_GT(pixels_of(8).size(), after_upper);
    // Nothing outside the shape's rectangle.
    for (const auto& [x, y] : pixels_of(8)) {
        EXPECT_TRUE(x >= 230 && x <= 244 && y >= 192 && y <= 214) << x << "," << y;
    }
}

TEST_F(GraphicsTest, FillStopsOnlyAtTheBorderAttribute) {
    // Started on the border: nothing changes.
    screen::draw_line({0, 100}, {639, 100}, 8);
    screen::flood_fill({10, 100}, 8);
    EXPECT_EQ(pixels_of(8).size(), 640u);
    // Bounded by the line and the screen edges, painting over other attributes inside.
    screen::set_pixel({5, 5}, 3);
    screen::flood_fill({320, 50}, 8);
    EXPECT_EQ(pixels_of(8).size(), 640u * 101);
    EXPECT_EQ(screen::pixel_attribute(320, 101), 0);
    // A border other than the fill colour.
    screen::flood_fill({320, 200}, 2, 8);
    EXPECT_EQ(pixels_of(2).size(), 640u * 249);
    EXPECT_EQ(screen::last_point().y, 200);
    EXPECT_EQ(screen::drawing_colour(), 2);
}

TEST_F(GraphicsTest, WholeScreenFillAndFillsStartedOutside) {
    screen::flood_fill({700, 10}, 5);
    EXPECT_TRUE(pixels_of(5).empty());
    screen::flood_fill({0, 0}, 5);
    EXPECT_EQ(pixels_of(5).size(), 640u * 350);
}

// The fill against a plain breadth-first fill, on random scribbles.
TEST_F(GraphicsTest, FillMatchesAPlainBreadthFirstFill) {
    std::mt19937 random(7);
    auto any = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 40; ++round) {
        screen::clear_screen();
        for (int i = 0; i < 60; ++i) {
            const auto x = static_cast<int16_t>(any(640)), y = static_cast<int16_t>(any(350));
            screen::draw_line({x, y},
                              {static_cast<int16_t>(x + any(200) - 100),
                               static_cast<int16_t>(y + any(200) - 100)},
                              any(4));
        }
        const int fill = 1 + any(3);
        const int border = round % 2 ? fill : 1 + any(3);
        const int sx = any(640), sy = any(350);
        std::vector<uint8_t> expected(screen::attributes(), screen::attributes() + 640 * 350);
        if (expected[sy * 640 + sx] != border) {
            std::vector<bool> seen(expected.size());
            std::vector<int> queue = {sy * 640 + sx};
            seen[queue[0]] = true;
            for (size_t q = 0; q < queue.size(); ++q) {
                const int at = queue[q];
                const int x = at % 640, y = at / 640;
                const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& [nx, ny] : around) {
                    if (nx < 0 || nx >= 640 || ny < 0 || ny >= 350) continue;
                    const int n = ny * 640 + nx;
                    if (seen[n] || expected[n] == border) continue;
                    seen[n] = true;
                    queue.push_back(n);
                }
            }
            for (int at : queue) expected[at] = static_cast<uint8_t>(fill);
        }
        screen::flood_fill({static_cast<int16_t>(sx), static_cast<int16_t>(sy)}, fill, border);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), screen::attributes()))
            << "round " << round << " fill " << fill << " border " << border;
    }
}

TEST_F(GraphicsTest, PathsDrawInTheColourOfTheLastDrawing) {
    screen::set_colour(14);
    screen::set_pixel({164, 192}, 8);
    screen::draw_path("r12d22l12u22");
    PixelSet edge;
    for (int x = 164; x <= 176; ++x) edge.insert({x, 192}), edge.insert({x, 214});
    for (int y = 192; y <= 214; ++y) edge.insert({164, y}), edge.insert({176, y});
    EXPECT_EQ(pixels_of(8), edge);
    EXPECT_EQ(screen::last_point().x, 164);
    EXPECT_EQ(screen::last_point().y, 192);

    screen::clear_screen();
    screen::set_pixel({272, 206}, 8);
    screen::draw_path("nu2nd2l2r4");
    PixelSet plus;
    for (int y = 204; y <= 208; ++y) plus.insert({272, y});
    for (int x = 270; x <= 274; ++x) plus.insert({x, 206});
    EXPECT_EQ(pixels_of(8), plus);
    EXPECT_EQ(screen::last_point().x, 274);

    screen::clear_screen();
    screen::set_pixel({205, 198}, 8);
    screen::draw_path("F7 g7 H7 e7");
    EXPECT_EQ(pixels_of(8).size(), 28u);
    EXPECT_EQ(screen::pixel_attribute(212, 205), 8);
    EXPECT_EQ(screen::pixel_attribute(198, 205), 8);
    EXPECT_EQ(screen::last_point().x, 205);
    EXPECT_EQ(screen::last_point().y, 198);
}

void expect_state(const char* after, int x, int y, int colour) {
    EXPECT_EQ(screen::last_point().x, x) << after;
    EXPECT_EQ(screen::last_point().y, y) << after;
    EXPECT_EQ(screen::drawing_colour(), colour) << after;
}

// Which operation moves the last point and the drawing colour, in a run of calls.
TEST_F(GraphicsTest, LastPointAndDrawingColourAfterEachOperation) {
    screen::set_colour(14);
    expect_state("foreground only", 320, 175, 15);
    screen::clear_screen();
    expect_state("clear", 320, 175, 14);
    screen::draw_line({10, 10}, {700, 20}, 20, LineKind::box);
    expect_state("box in a colour above 15", 700, 20, 15);
    screen::draw_line_to({30, 40}, screen::foreground_colour);
    expect_state("line from the last point in the foreground", 30, 40, 14);
    screen::draw_circle({50, 60}, 3, 9);
    expect_state("circle", 50, 60, 9);
    screen::flood_fill({50, 60}, 3);
    expect_state("fill", 50, 60, 3);
    screen::set_pixel({80, 5}, 6);
    expect_state("pixel", 80, 5, 6);
    screen::draw_path("nu2r4");
    expect_state("path", 84, 5, 6);
    screen::set_colour(2, 9);
    expect_state("foreground and background", 84, 5, 6);
    screen::draw_line({5, 5}, {1, 1}, 4, LineKind::filled_box);
    expect_state("filled box", 1, 1, 4);
    screen::set_graphics_mode(9);
    expect_state("graphics mode", 320, 175, 15);
}

TEST_F(GraphicsTest, BlanksInAPathCountForNothing) {
    const std::pair<const char*, const char*> paths[] = {
        {"u 5", "u5"}, {"n r3 d2", "nr3d2"}, {"l1 2", "l12"}, {" F 7 g 7 N H 3 ", "f7g7nh3"}};
    for (const auto& [with_blanks, without] : paths) {
        screen::clear_screen();
        screen::set_pixel({100, 100}, 8);
        screen::draw_path(without);
        const PixelSet expected = pixels_of(8);
        const Point expected_end = screen::last_point();

        screen::clear_screen();
        screen::set_pixel({100, 100}, 8);
        screen::draw_path(with_blanks);
        EXPECT_EQ(pixels_of(8), expected) << with_blanks;
        EXPECT_EQ(screen::last_point().x, expected_end.x) << with_blanks;
        EXPECT_EQ(screen::last_point().y, expected_end.y) << with_blanks;
    }
}

TEST_F(GraphicsTest, PaletteEntryZeroRecoloursTheBackground) {
    EXPECT_EQ(screen::current_frame().palette[0], (screen::Rgb{0, 0, 0}));
    EXPECT_EQ(screen::current_frame().palette[6], (screen::Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(screen::current_frame().palette[8], (screen::Rgb{0x55, 0x55, 0x55}));
    EXPECT_EQ(screen::current_frame().palette[9], (screen::Rgb{0x55, 0x55, 0xFF}));
    screen::set_colour(15, 9);
    EXPECT_EQ(screen::current_frame().palette[0], (screen::Rgb{0, 0, 0xFF}));
    EXPECT_EQ(screen::foreground(), 15);
}

}  // namespace
