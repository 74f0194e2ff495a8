// The screen capture behind the share thumbnail: a rectangle of the last frame lands in a
// 24-bit texture, reaches the renderer on apply, and encodes as a PNG of that picture.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "platform/render/ScreenTextures.h"

namespace engine::test {
namespace {

using engine::Image;
using engine::ScreenTextures;
using engine::TextureFormat;

// A 4x3 frame whose pixel (x, y) is (x, y, 7).
Image frame() {
    Image f;
    f.width = 4;
    f.height = 3;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            f.pixels.insert(f.pixels.end(), {std::uint8_t(x), std::uint8_t(y), 7});
    return f;
}

TEST(ScreenTextures, ReadsTheScreenIntoA24BitTextureAndAppliesItThroughTheRenderer) {
    int updates = 0;
    std::vector<std::uint32_t> destroyed;
    ScreenTextures capture({[] { return frame(); }, [](const Image&) { return 40u; },
                            [&updates](std::uint32_t id, const Image& image) {
                                updates += id == 40u && image.pixels[3] == 1;
                                return true;
                            },
                            [&destroyed](std::uint32_t id) { destroyed.push_back(id); }});
    const std::uint32_t id = capture.createTexture(4, 3, TextureFormat::RGB24, false);
    ASSERT_EQ(id, 40u);
    ASSERT_TRUE(capture.readPixels(id, 0, 0, 4, 3, 0, 0));
    EXPECT_EQ(updates, 0);
    capture.apply(id);
    EXPECT_EQ(updates, 1);
    const Image* pixels = capture.pixels(id);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->channels, 3);
    EXPECT_EQ(pixels->pixels, frame().pixels);
    // A rectangle off the screen or the texture changes nothing.
    EXPECT_FALSE(capture.readPixels(id, 1, 0, 4, 3, 0, 0));
    EXPECT_FALSE(capture.readPixels(id, 0, 0, 4, 3, 1, 0));
    EXPECT_FALSE(capture.readPixels(99, 0, 0, 1, 1, 0, 0));

    const std::vector<std::uint8_t> png = capture.encodePng(id);
    int w = 0, h = 0, n = 0;
    stbi_uc* decoded = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 3);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(std::make_tuple(w, h, n), std::make_tuple(4, 3, 3));
    EXPECT_EQ(std::vector<std::uint8_t>(decoded, decoded + 36), frame().pixels);
    stbi_image_free(decoded);

    capture.destroyTexture(id);
    EXPECT_EQ(destroyed, std::vector<std::uint32_t>{40u});
    EXPECT_TRUE(capture.encodePng(id).empty());
}

TEST(ScreenTextures, BeforeAnyFrameTheTextureStaysBlack) {
    ScreenTextures headless;  // no renderer, no screen
    const std::uint32_t id = headless.createTexture(2, 2, TextureFormat::RGB24, false);
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(headless.readPixels(id, 0, 0, 2, 2, 0, 0));
    EXPECT_EQ(headless.pixels(id)->pixels, std::vector<std::uint8_t>(12, 0));
    EXPECT_EQ(headless.createTexture(0, 2, TextureFormat::RGB24, false), 0u);
}

}  // namespace
}  // namespace engine::test
