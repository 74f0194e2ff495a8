#include <gtest/gtest.h>

#include <cstddef>

#include "gl/TextOutline.h"

namespace engine::test {
namespace {

// An RGBA bitmap, transparent but for one opaque texel at (cx, cy).
Image dot(int w, int h, int cx, int cy) {
    Image img;
    img.width = w;
    img.height = h;
    img.channels = 4;
    img.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    img.pixels[(static_cast<std::size_t>(cy) * w + cx) * 4 + 3] = 255;
    return img;
}

int ringAt(const Image& img, int x, int y) {
    return img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
}

struct RingCase {
    int dx;
    int dy;
    int ring;  // the baked red channel, 0..255
};

class TextOutlineTest : public ::testing::TestWithParam<RingCase> {};

// Radius 4 round a dot at (10, 10): the taps at the radius and at half of it land on the dot
// straight along the axes; diagonally they land between texels and take a filtered share.
TEST_P(TextOutlineTest, RingIsTheStrongestTapRoundTheTexel) {
    Image img = dot(21, 21, 10, 10);
    bakeOutline(img, 4.0f);
    const RingCase c = GetParam();
    EXPECT_NEAR(ringAt(img, 10 + c.dx, 10 + c.dy), c.ring, 1) << c.dx << ", " << c.dy;
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, TextOutlineTest,
    ::testing::Values(RingCase{-4, 0, 255}, RingCase{4, 0, 255}, RingCase{0, -4, 255},
                      RingCase{0, 4, 255}, RingCase{2, 0, 255}, RingCase{0, -2, 255},
                      // 4 x cos 45 = 2.83: the tap from (-3, -3) stops 0.17 short of the dot
                      // on both axes, (1 - 0.17)^2 of it.
                      RingCase{-3, -3, 175}, RingCase{3, 3, 175},
                      // Between the two radii and beyond the outer one, no tap reaches it.
                      RingCase{3, 0, 0}, RingCase{6, 0, 0}, RingCase{0, 0, 0}));

TEST(TextOutline, KeepsTheGlyphInAlphaAndReachesPastTheRowsItSkips) {
    // A long row with the dot near its start: texels far along it are skipped as out of
    // reach, the ones within reach keep their taps.
    Image img = dot(60, 11, 6, 5);
    bakeOutline(img, 4.0f);
    EXPECT_EQ(img.pixels[(5 * 60 + 6) * 4 + 3], 255);
    EXPECT_EQ(img.pixels[(5 * 60 + 7) * 4 + 3], 0);
    EXPECT_EQ(ringAt(img, 10, 5), 255);
    EXPECT_EQ(ringAt(img, 6, 1), 255);
    EXPECT_EQ(ringAt(img, 40, 5), 0);
}

TEST(TextOutline, LeavesOtherImagesAndNoRadiusAlone) {
    Image none = dot(9, 9, 4, 4);
    none.pixels[0] = 77;
    bakeOutline(none, 0.0f);
    EXPECT_EQ(none.pixels[0], 77);
    Image rgb;
    rgb.width = 2;
    rgb.height = 1;
    rgb.channels = 3;
    rgb.pixels = {1, 2, 3, 4, 5, 6};
    bakeOutline(rgb, 3.0f);
    EXPECT_EQ(rgb.pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace engine::test
