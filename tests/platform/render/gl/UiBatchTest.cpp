/*
 * Checks the arithmetic behind the interface and the sky on plain values, with nothing drawn. Text
 * blocks are placed in a rectangle by alignment; rectangles and texts are added to a batch, whose
 * vertices and texture runs are then read back; and a tint is turned into a palette, compared
 * mostly with the palette of mid grey.
 */
#include <gtest/gtest.h>

#include "gl/SkyPalette.h"
#include "gl/UiBatch.h"

namespace engine::test {
namespace {

struct PlaceCase {
    TextAlign align;
    VerticalAlign vertical;
    float x;
    float y;
};

class PlaceTextTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTextTest, BlockSitsWhereAlignmentSays) {
    // Rect 100..300 x 50..150, text 41 x 20 pixels.
    const UiRect r = placeText({100, 50, 200, 100}, 41, 20, GetParam().align, GetParam().vertical);
    EXPECT_FLOAT_EQ(r.x, GetParam().x);
    EXPECT_FLOAT_EQ(r.y, GetParam().y);
    EXPECT_FLOAT_EQ(r.width, 41);
    EXPECT_FLOAT_EQ(r.height, 20);
}

// The expected corners follow from the rectangle's edges: right is 300 - 41 = 259, bottom is 150 -
// 20 = 130, the middle is 50 + (100 - 20) / 2 = 90.
INSTANTIATE_TEST_SUITE_P(
    Alignments, PlaceTextTest,
    ::testing::Values(PlaceCase{TextAlign::Left, VerticalAlign::Top, 100, 50},
                      PlaceCase{TextAlign::Centre, VerticalAlign::Middle, 180, 90},  // 179.5 rounds
                      PlaceCase{TextAlign::Right, VerticalAlign::Bottom, 259, 130},
                      PlaceCase{TextAlign::Centre, VerticalAlign::Top, 180, 50}));

TEST(UiBatch, MergesNeighboursWithTheSameTextureInDrawOrder) {
    UiBatch b;
    b.addRect({0, 0, 10, 10}, glm::vec4(1), 0, 7);
    b.addRect({0, 0, 10, 10}, glm::vec4(1), 0, 7);
    b.addText({0, 0, 10, 10}, 9, glm::vec4(1), 2, glm::vec4(0, 0, 0, 1));
    b.addRect({0, 0, 10, 10}, glm::vec4(1), 0, 7);  // after the text: a new run keeps order
    // A rectangle or text is two triangles, 6 vertices. The first two rectangles share a run of
    // 12, the text takes vertices 12 to 17, and the last rectangle starts at 18, making 24.
    ASSERT_EQ(b.runs().size(), 3u);
    EXPECT_EQ(b.runs()[0].texture, 7u);
    EXPECT_EQ(b.runs()[0].vertexCount, 12);
    EXPECT_EQ(b.runs()[1].texture, 9u);
    EXPECT_EQ(b.runs()[1].firstVertex, 12);
    EXPECT_EQ(b.runs()[2].firstVertex, 18);
    EXPECT_EQ(b.vertices().size(), 24u);
    EXPECT_FLOAT_EQ(b.vertices()[12].params.y, 2.0f) << "text mode";
    EXPECT_FLOAT_EQ(b.vertices()[12].params.z, 2.0f) << "outline width";
}

TEST(UiBatch, CornerRadiusIsClampedAndEmptyRectsAreDropped) {
    UiBatch b;
    b.addRect({10, 20, 80, 30}, glm::vec4(1), 500, 1);
    ASSERT_EQ(b.vertices().size(), 6u);
    // The radius of 500 is cut to half the shorter side, 30 / 2 = 15. The shape is given relative
    // to the rectangle's centre, so 80 x 30 becomes -40, -15 to 40, 15.
    EXPECT_FLOAT_EQ(b.vertices()[0].params.x, 15.0f);
    EXPECT_EQ(b.vertices()[0].shape, glm::vec4(-40, -15, 40, 15));
    // A zero width or a negative height adds no vertices, so the count stays at 6.
    b.addRect({0, 0, 0, 10}, glm::vec4(1), 0, 1);
    b.addRect({0, 0, 10, -1}, glm::vec4(1), 0, 1);
    EXPECT_EQ(b.vertices().size(), 6u);
}

TEST(SkyPalette, GreyIsNeutralAndTintColoursTheZenithMoreThanTheHorizon) {
    const SkyPalette grey = skyPaletteFor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_GT(grey.zenith.b, grey.zenith.r) << "untinted sky is blue";
    EXPECT_GT(grey.horizon.r + grey.horizon.g + grey.horizon.b,
              grey.zenith.r + grey.zenith.g + grey.zenith.b)
        << "light haze at the horizon";
    EXPECT_EQ(skyPaletteFor({0.5f, 0.5f, 0.5f, 0.0f}).zenith, grey.zenith) << "alpha ignored";

    const SkyPalette red = skyPaletteFor({1, 0, 0, 1});
    EXPECT_GT(red.zenith.r, grey.zenith.r);
    EXPECT_LT(red.zenith.b, grey.zenith.b);
    // Red minus blue measures how strongly the tint shows.
    EXPECT_GT(red.zenith.r - red.zenith.b, red.horizon.r - red.horizon.b);
    EXPECT_GT(red.ambientSky.r - red.ambientSky.b, grey.ambientSky.r - grey.ambientSky.b);
    // Tints far outside 0..1, negative ones included, must still give zenith colours within it.
    for (const SkyPalette& p : {red, skyPaletteFor({5, -3, 1e9f, 1})}) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(p.zenith[i], 0.0f);
            EXPECT_LE(p.zenith[i], 1.0f);
        }
    }
}

}  // namespace
}  // namespace engine::test
