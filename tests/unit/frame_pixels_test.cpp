#include "screen/frame_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using screen::Frame;
using screen::PixelLayout;
using screen::RowFlags;
using screen::screen_height;
using screen::screen_width;
using screen::ShownPicture;

int flagged(const RowFlags& rows) {
    int n = 0;
    for (const bool row : rows) n += row ? 1 : 0;
    return n;
}

TEST(ShownPicture, ConvertsOnlyTheRowsThatChanged) {
    std::vector<uint8_t> attributes(static_cast<size_t>(screen_width) * screen_height, 1);
    Frame frame{attributes.data(), {}};
    frame.palette[1] = {0, 0, 255};
    frame.palette[4] = {255, 0, 0};
    ShownPicture shown(PixelLayout::argb_word);

    RowFlags changed{};
    shown.take(frame, changed);
    EXPECT_EQ(flagged(changed), screen_height);  // the first frame is new everywhere
    EXPECT_EQ(shown.pixels()[0], 0xFF0000FFu);

    attributes[100 * screen_width + 7] = 4;
    changed = {};
    shown.take(frame, changed);
    EXPECT_EQ(flagged(changed), 1);
    EXPECT_TRUE(changed[100]);
    EXPECT_EQ(shown.pixels()[100 * screen_width + 7], 0xFFFF0000u);

    changed = {};
    shown.take(frame, changed);
    EXPECT_EQ(flagged(changed), 0);

    frame.palette[1] = {0, 255, 0};  // a new palette can change any row
    shown.take(frame, changed);
    EXPECT_EQ(flagged(changed), screen_height);
    EXPECT_EQ(shown.pixels()[0], 0xFF00FF00u);
}

TEST(ShownPicture, CanvasPixelsAreBytesInRgbaOrder) {
    std::vector<uint8_t> attributes(static_cast<size_t>(screen_width) * screen_height, 2);
    Frame frame{attributes.data(), {}};
    frame.palette[2] = {0x12, 0x34, 0x56};
    ShownPicture shown(PixelLayout::rgba_bytes);
    RowFlags changed{};
    shown.take(frame, changed);
    const auto* bytes = reinterpret_cast<const uint8_t*>(shown.pixels());
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4),
              (std::vector<uint8_t>{0x12, 0x34, 0x56, 0xFF}));
}

}  // namespace
