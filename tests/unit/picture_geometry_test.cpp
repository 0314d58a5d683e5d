#include "screen/picture_geometry.h"

#include <gtest/gtest.h>

namespace {

using screen::Box;
using screen::enlarge_factor;
using screen::picture_box;

TEST(PictureGeometry, BoxIsTheLargestCentred4To3) {
    EXPECT_EQ(picture_box(1920, 1080), (Box{240, 0, 1440, 1080}));  // pillars left and right
    EXPECT_EQ(picture_box(1024, 768), (Box{0, 0, 1024, 768}));      // exactly 4:3
    EXPECT_EQ(picture_box(800, 1000), (Box{0, 200, 800, 600}));     // bars above and below
    EXPECT_EQ(picture_box(641, 481), (Box{0, 0, 641, 480}));        // odd sizes round down
}

TEST(PictureGeometry, EnlargeFactorCoversThePictureBox) {
    EXPECT_EQ(enlarge_factor(640, 350), 1);
    EXPECT_EQ(enlarge_factor(700, 525), 2);
    EXPECT_EQ(enlarge_factor(1920, 1080), 4);  // 350 * 3 < 1080
    EXPECT_EQ(enlarge_factor(3840, 2160), 7);
    EXPECT_EQ(enlarge_factor(320, 200), 1);
    // Wide outputs: the bars beside the box take no part.
    EXPECT_EQ(enlarge_factor(641, 350), 1);
    EXPECT_EQ(enlarge_factor(5120, 1440), 5);
    EXPECT_EQ(enlarge_factor(10600, 400), 2);
    EXPECT_EQ(enlarge_factor(17000, 400), 2);
}

TEST(PictureGeometry, FactorShrinksToTheLargestTexture) {
    using screen::factor_within;
    EXPECT_EQ(factor_within(4, 0, 0), 4);           // no limit known
    EXPECT_EQ(factor_within(4, 16384, 16384), 4);   // fits
    EXPECT_EQ(factor_within(18, 8192, 8192), 12);   // 640 * 12 <= 8192
    EXPECT_EQ(factor_within(18, 16384, 4096), 11);  // the height limits: 350 * 11 <= 4096
    EXPECT_EQ(factor_within(4, 640, 350), 1);
    EXPECT_EQ(factor_within(4, 639, 4096), 0);  // one smoothing stage only
}

TEST(PictureGeometry, FactorShrinksToTheLargestCanvasArea) {
    using screen::factor_within_pixels;
    constexpr long long phone_limit = 4096LL * 4096;
    EXPECT_EQ(factor_within_pixels(7, phone_limit), 7);   // 4K: 4480 x 2450 fits
    EXPECT_EQ(factor_within_pixels(8, phone_limit), 8);   // 5120 x 2800, 14.3 million
    EXPECT_EQ(factor_within_pixels(9, phone_limit), 8);   // 5760 x 3150 would be 18.1 million
    EXPECT_EQ(factor_within_pixels(86, phone_limit), 8);  // a vast output
    EXPECT_EQ(factor_within_pixels(3, 640 * 350), 1);     // never below the picture itself
    EXPECT_EQ(factor_within_pixels(3, 0), 1);
}

TEST(PictureGeometry, BoxRowsReachTwoPictureRowsBeyondTheChange) {
    using screen::box_rows_of;
    using screen::RowSpan;
    EXPECT_EQ(box_rows_of(0, 350, 1080), (RowSpan{0, 1080}));       // the whole picture
    EXPECT_EQ(box_rows_of(0, 1, 1080), (RowSpan{0, 10}));           // 3 rows of 3.09 box rows
    EXPECT_EQ(box_rows_of(349, 350, 1080), (RowSpan{1070, 1080}));  // none past the bottom
    EXPECT_EQ(box_rows_of(100, 110, 350), (RowSpan{98, 112}));      // a box as high as the picture
    EXPECT_EQ(box_rows_of(100, 110, 175), (RowSpan{49, 56}));       // a smaller one
    EXPECT_EQ(box_rows_of(40, 176, 768), (RowSpan{83, 391}));
}

}  // namespace
