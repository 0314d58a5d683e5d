// The table of the day-signal shapes.
#include "trainer/day_signal_shapes.h"

#include <array>

#include "trainer/texts.h"

namespace trainer {
namespace {

using screen::Point;
using Kind = PartDrawing::Kind;

// A ball needs neither path nor seeds: draw_part draws the circle round this one point and fills
// from the same point.
constexpr PartDrawing ball(const Point* centre) { return {Kind::ball, {centre, 1}, nullptr, {}}; }

constexpr Point shape_1[] = {{43, 190}};
constexpr Point shape_2[] = {{75, 190}, {75, 205}};
// Balls of one signal stand 15 apart, from the top down, in the order their names are later
// listed.
constexpr Point shape_3[] = {{107, 190}, {107, 205}, {107, 220}};
// The first point is repeated at the end to close the outline; a gap would let the fill run out
// into the panel.
constexpr Point diamond[] = {{140, 191}, {133, 203}, {140, 215}, {147, 203}, {140, 191}};
constexpr Point diamond_seed[] = {{140, 203}};
// The cylinder, seen from the side: the rectangle x 164 to 176, y 192 to 214.
constexpr Point cylinder_start[] = {{164, 192}};
// Must lie inside the rectangle, clear of its edges, for the fill to stay within it.
constexpr Point cylinder_seed[] = {{170, 200}};
// The same heights as the outer balls of shape 3, leaving the middle, y 205, to the diamond.
constexpr Point shape_6_balls[] = {{205, 190}, {205, 220}};
// A diamond between the two balls, drawn as a path from its top.
constexpr Point small_diamond_start[] = {{205, 198}};
// The centre of the diamond: its path runs from (205, 198) through (212, 205), (205, 212) and
// (198, 205) back to the top.
constexpr Point small_diamond_seed[] = {{205, 205}};
// Two cones points together: two triangles meeting at a point, each filled on its own.
constexpr Point cones[] = {{230, 192}, {244, 192}, {230, 214}, {244, 214}, {230, 192}};
// The slanting lines cross at (237, 203), so one seed lies above that height and one below. A
// single seed would fill only one cone.
constexpr Point cones_seeds[] = {{235, 195}, {235, 210}};
constexpr Point small_cones[] = {{258, 194}, {268, 194}, {258, 212}, {268, 212}, {258, 194}};
// Here the lines cross at (263, 203), again between the two seeds.
constexpr Point small_cones_seeds[] = {{265, 198}, {265, 209}};
constexpr Point cone_up[] = {{275, 212}, {285, 212}, {280, 204}, {275, 212}};
constexpr Point cone_up_seed[] = {{280, 208}};
// The plus sign between the two cones and the single cone.
constexpr Point plus_start[] = {{272, 206}};

constexpr ShapePiece one_ball[] = {{ShapePart::ball, ball(&shape_1[0])}};
constexpr ShapePiece two_balls[] = {{ShapePart::ball, ball(&shape_2[0])},
                                    {ShapePart::ball, ball(&shape_2[1])}};
constexpr ShapePiece three_balls[] = {{ShapePart::ball, ball(&shape_3[0])},
                                      {ShapePart::ball, ball(&shape_3[1])},
                                      {ShapePart::ball, ball(&shape_3[2])}};
constexpr ShapePiece a_diamond[] = {
    {ShapePart::diamond, {Kind::outline, diamond, nullptr, diamond_seed}}};
// The path goes right 12, down 22, left 12 and up 22, which brings it back to its start and closes
// the rectangle.
constexpr ShapePiece a_cylinder[] = {
    {ShapePart::cylinder, {Kind::path, cylinder_start, "r12d22l12u22", cylinder_seed}}};
constexpr ShapePiece ball_diamond_ball[] = {
    {ShapePart::ball, ball(&shape_6_balls[0])},
    {ShapePart::diamond, {Kind::path, small_diamond_start, "f7g7h7e7", small_diamond_seed}},
    {ShapePart::ball, ball(&shape_6_balls[1])}};
constexpr ShapePiece two_cones[] = {
    {ShapePart::cones_points_together, {Kind::outline, cones, nullptr, cones_seeds}}};
constexpr ShapePiece cones_and_cone_up[] = {
    {ShapePart::cones_points_together, {Kind::outline, small_cones, nullptr, small_cones_seeds}},
    {ShapePart::cone_point_up, {Kind::outline, cone_up, nullptr, cone_up_seed}}};

// Having no points is what marks a missing joiner: draw_day_signal_panel tests for that before
// drawing one.
constexpr PartDrawing no_joiner{Kind::path, {}, nullptr, {}};

// Shape k stands at index k - 1. The number is the index of the first piece standing beside the
// others; where it equals the count of pieces it is never reached, so all are stacked. Only the
// last shape, with 1 of 2 pieces, has one beside. Its joiner draws a plus 4 wide and 4 high about
// (272, 206), with no seeds because lines need no filling.
constexpr std::array<DaySignalShape, 8> shapes{{
    {one_ball, 1, no_joiner},
    {two_balls, 2, no_joiner},
    {three_balls, 3, no_joiner},
    {a_diamond, 1, no_joiner},
    {a_cylinder, 1, no_joiner},
    {ball_diamond_ball, 3, no_joiner},
    {two_cones, 1, no_joiner},
    {cones_and_cone_up, 1, {Kind::path, plus_start, "nu2nd2l2r4", {}}},
}};

// Indexed by the value of ShapePart, so the order must match its enumerators. These are fixed
// identifiers, unlike the words of shape_words, which come from the texts.
constexpr std::array<std::string_view, 5> part_names{"ball", "diamond", "cylinder", "cones",
                                                     "cone-up"};

// Takes 1 to 8 without a check; callers must turn 0, no signal, aside first.
const DaySignalShape& shape(int k) { return shapes[static_cast<size_t>(k - 1)]; }

}  // namespace

std::span<const DaySignalShape> day_signal_shapes() { return shapes; }

// Lists the pieces from the top down with "+" before the one that stands beside: shape 6 gives
// ball, diamond, ball, and shape 8 gives cones, +, cone-up.
std::vector<std::string> shape_part_names(int k) {
    std::vector<std::string> names;
    const DaySignalShape& s = shape(k);
    for (size_t i = 0; i < s.pieces.size(); ++i) {
        if (i == s.beside_from) names.emplace_back("+");
        names.emplace_back(part_names[static_cast<size_t>(s.pieces[i].part)]);
    }
    return names;
}

std::string shape_words(int k) {
    const Texts::Shapes& words = texts().shapes;
    // Must keep the same order as part_names, since both are indexed by the part.
    const std::array<std::string_view, 5> part_words{words.ball, words.diamond, words.cylinder,
                                                     words.cones_points_together,
                                                     words.cone_point_up};
    std::string text;
    const DaySignalShape& s = shape(k);
    for (size_t i = 0; i < s.pieces.size(); ++i) {
        // The first piece gets no joining word; a later one gets "beside" at beside_from and
        // "above" otherwise, so shape 2 reads ball, above, ball.
        if (i > 0) text += i == s.beside_from ? words.beside : words.above;
        text += part_words[static_cast<size_t>(s.pieces[i].part)];
    }
    return text;
}

}  // namespace trainer
