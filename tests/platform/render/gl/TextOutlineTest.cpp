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

// The baked outline, the second of the coverage's two channels.
int ringAt(const Image& img, int x, int y) {
    return img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 2 + 1];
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
    const Image img = textCoverage(dot(21, 21, 10, 10), 4.0f);
    ASSERT_EQ(img.channels, 2);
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

TEST(TextOutline, KeepsTheGlyphFirstAndReachesPastTheRowsItSkips) {
    // A long row with the dot near its start: texels far along it are skipped as out of
    // reach, the ones within reach keep their taps.
    const Image img = textCoverage(dot(60, 11, 6, 5), 4.0f);
    EXPECT_EQ(img.pixels[(5 * 60 + 6) * 2], 255);
    EXPECT_EQ(img.pixels[(5 * 60 + 7) * 2], 0);
    EXPECT_EQ(ringAt(img, 10, 5), 255);
    EXPECT_EQ(ringAt(img, 6, 1), 255);
    EXPECT_EQ(ringAt(img, 40, 5), 0);
}

TEST(TextOutline, WithoutARadiusIsTheCoverageAloneAndOtherImagesGiveNothing) {
    Image text = dot(9, 9, 4, 4);
    text.pixels[0] = 77;  // colour channels are not coverage
    const Image plain = textCoverage(text, 0.0f);
    ASSERT_EQ(plain.channels, 1);
    ASSERT_EQ(plain.pixels.size(), 81u);
    EXPECT_EQ(plain.pixels[0], 0);
    EXPECT_EQ(plain.pixels[4 * 9 + 4], 255);
    Image rgb;
    rgb.width = 2;
    rgb.height = 1;
    rgb.channels = 3;
    rgb.pixels = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(textCoverage(rgb, 3.0f).empty());
}

}  // namespace
}  // namespace engine::test
