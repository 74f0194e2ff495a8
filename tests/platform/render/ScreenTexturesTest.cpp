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
    // Pixels go in row by row, so (x, y) starts at byte (y * 4 + x) * 3. Byte 3 is therefore the x
    // of pixel (1, 0), which is 1.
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
    // The callbacks stand in for the renderer: read the screen, create, update, destroy. Update
    // counts only a call for id 40 whose byte 3 is 1, so uploading a blank image would not count.
    ScreenTextures capture({[] { return frame(); }, [](const Image&) { return 40u; },
                            [&updates](std::uint32_t id, const Image& image) {
                                updates += id == 40u && image.pixels[3] == 1;
                                return true;
                            },
                            [&destroyed](std::uint32_t id) { destroyed.push_back(id); }});
    const std::uint32_t id = capture.createTexture(4, 3, TextureFormat::RGB24, false);
    ASSERT_EQ(id, 40u);
    ASSERT_TRUE(capture.readPixels(id, 0, 0, 4, 3, 0, 0));
    // Reading fills only the copy held by the capture. The renderer hears of it when apply is
    // called.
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
    // n reports the channels stored in the file, not the three requested, so this shows that the
    // PNG has no alpha.
    EXPECT_EQ(std::make_tuple(w, h, n), std::make_tuple(4, 3, 3));
    // 36 bytes are 4 * 3 pixels of three channels.
    EXPECT_EQ(std::vector<std::uint8_t>(decoded, decoded + 36), frame().pixels);
    stbi_image_free(decoded);

    capture.destroyTexture(id);
    EXPECT_EQ(destroyed, std::vector<std::uint32_t>{40u});
    // Destroying also drops the capture's own copy, so the old id has nothing left to encode.
    EXPECT_TRUE(capture.encodePng(id).empty());
}

// The whole screen into a texture of its size takes the read pixels as they are; every other
// shape is copied pixel by pixel. Both must give the same picture.
TEST(ScreenTextures, EveryRectangleLandsWhereItIsAsked) {
    // x, y, width and height select the part of the screen; destX and destY say where its first
    // pixel lands in the texture.
    struct Case {
        const char* what;
        int textureWidth, textureHeight;
        TextureFormat format;
        int x, y, width, height, destX, destY;
    };
    const Case cases[] = {
        {"the whole screen", 4, 3, TextureFormat::RGB24, 0, 0, 4, 3, 0, 0},
        {"the whole screen with alpha", 4, 3, TextureFormat::RGBA32, 0, 0, 4, 3, 0, 0},
        {"the whole screen into a larger texture", 5, 4, TextureFormat::RGB24, 0, 0, 4, 3, 1, 1},
        {"a corner", 4, 3, TextureFormat::RGB24, 1, 1, 3, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case means that pixels outside the rectangle are still in their
        // initial state.
        ScreenTextures capture({[] { return frame(); }, [](const Image&) { return 7u; },
                                [](std::uint32_t, const Image&) { return true; },
                                [](std::uint32_t) {}});
        const std::uint32_t id =
            capture.createTexture(c.textureWidth, c.textureHeight, c.format, false);
        ASSERT_TRUE(capture.readPixels(id, c.x, c.y, c.width, c.height, c.destX, c.destY));
        const Image& got = *capture.pixels(id);
        ASSERT_EQ(got.pixels.size(), std::size_t(c.textureWidth * c.textureHeight * got.channels));
        for (int ty = 0; ty < c.textureHeight; ++ty)
            for (int tx = 0; tx < c.textureWidth; ++tx) {
                // Works back from a texture pixel to the screen pixel it should hold. For "a
                // corner", (0, 0) comes from screen (1, 1). In the larger texture, (1, 1) comes
                // from (0, 0), while (0, 0) gives -1 and lies outside, so its value is not used.
                const int sx = tx - c.destX + c.x;
                const int sy = ty - c.destY + c.y;
                const bool inside = tx >= c.destX && ty >= c.destY && tx < c.destX + c.width &&
                                    ty < c.destY + c.height;
                // Built with four bytes and then cut to the texture's channel count. The frame
                // carries no alpha, so copied pixels must become opaque (255), while untouched
                // ones stay 0 in every channel, alpha included.
                std::vector<std::uint8_t> want =
                    inside ? std::vector<std::uint8_t>{std::uint8_t(sx), std::uint8_t(sy), 7, 255}
                           : std::vector<std::uint8_t>{0, 0, 0, 0};
                want.resize(std::size_t(got.channels));
                const std::uint8_t* p = got.at(tx, ty);
                EXPECT_EQ(std::vector<std::uint8_t>(p, p + got.channels), want)
                    << "at (" << tx << ", " << ty << ")";
            }
    }
}

TEST(ScreenTextures, BeforeAnyFrameTheTextureStaysBlack) {
    // Even with no renderer behind it, creation has to give a usable id other than 0, which is the
    // failure value, as the zero-width request at the end shows.
    ScreenTextures headless;  // no renderer, no screen
    const std::uint32_t id = headless.createTexture(2, 2, TextureFormat::RGB24, false);
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(headless.readPixels(id, 0, 0, 2, 2, 0, 0));
    // 2 * 2 pixels of three channels make 12 zero bytes: the failed read has left them alone.
    EXPECT_EQ(headless.pixels(id)->pixels, std::vector<std::uint8_t>(12, 0));
    EXPECT_EQ(headless.createTexture(0, 2, TextureFormat::RGB24, false), 0u);
}

}  // namespace
}  // namespace engine::test
