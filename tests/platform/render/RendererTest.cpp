/*
 * Draws small scenes through a real renderer, reads the picture back and checks chosen pixels,
 * draw counts and pass timings. Tests start from a common scene, alter it, and turn world points
 * into pixel positions with the frame's own camera, so a check follows the scene if the camera
 * moves. One renderer serves the suite, so its textures, cached shadow map and stats carry over
 * from draw to draw, and stats have to be read before the next draw on the same renderer. Tests
 * that need other settings or a renderer with no history create a second one beside it.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "platform/render/Renderer.h"

namespace engine::test {
namespace {

constexpr int kW = 270;
constexpr int kH = 480;

// One window and renderer for the suite: contexts on llvmpipe take a while to make.
class RendererTest : public ::testing::Test {
protected:
    // release() gives the objects to raw static pointers, so TearDownTestSuite has to delete them.
    // If no window opens, renderer_ stays null as well.
    static void SetUpTestSuite() {
        window_ = test::openTestWindow(kW, kH, why_).release();
        if (window_) renderer_ = Renderer::create().release();
    }
    static void TearDownTestSuite() {
        delete renderer_;  // before the window's context goes
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    // The window is checked first because a missing window also leaves renderer_ null, which would
    // otherwise be reported as a failed renderer creation.
    void SetUp() override {
        REQUIRE_GL_WINDOW(window_);
        ASSERT_NE(renderer_, nullptr) << "renderer creation failed on a working context";
    }

    // Camera looking slightly down at the origin, so the top rows show sky.
    static RenderFrame sceneFrame() {
        // Order matters here: the plane is meshes[0] and the box meshes[1], and later tests move
        // or recolour the box by that index.
        RenderFrame f;
        const glm::vec3 eye(0, 3, 10);
        f.camera.view = glm::lookAt(eye, glm::vec3(0, 0.5f, 0), glm::vec3(0, 1, 0));
        f.camera.position = eye;
        // Light falls at 45 degrees towards -x with no z part, so a caster at height h throws its
        // shadow h units to its -x side and none along z.
        f.light.direction = {-1, -1, 0};
        f.light.shadowStrength = 0.8f;
        f.meshes.push_back(
            {MeshKind::Plane, glm::scale(glm::mat4(1), {4, 1, 4}), {0.8f, 0.8f, 0.8f, 1}, false});
        f.meshes.push_back({MeshKind::Box,
                            glm::translate(glm::mat4(1), {0, 0.5f, 0}),
                            {0.9f, 0.3f, 0.3f, 1},
                            true});
        return f;
    }

    // Leaves renderer_->lastStats() describing this draw, so a test can look at both the picture
    // and its counts.
    Image drawAndRead(const RenderFrame& frame) {
        renderer_->draw(frame, kW, kH);
        return renderer_->readPixels();
    }

    // Valid only for images drawn at kW by kH, since the projection uses that size. Rows count
    // from the top, as in the images read back.
    glm::ivec2 pixelOf(const RenderFrame& f, glm::vec3 world) {
        return test::worldToPixel(f.camera, kW, kH, world);
    }

    static inline Window* window_ = nullptr;
    static inline Renderer* renderer_ = nullptr;
    static inline std::string why_;
};

// Compares channel by channel with the limit included: {255, 0, 0} and {252, 3, 0} are near at
// tolerance 3 but not at 2. Signed components keep the differences from wrapping.
bool near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST_F(RendererTest, SmokeSceneHasSkyGroundShadowParticleInterfaceAndText) {
    // Checked up front, because without a font the label counts further down would fail for a
    // reason that has nothing to do with drawing.
    ASSERT_TRUE(renderer_->hasFont()) << "DejaVu Sans Bold is installed by fonts-dejavu-core";
    RenderFrame f = sceneFrame();
    Particle p;
    p.position = {2.5f, 3.2f, 0};
    p.size = 0.8f;
    p.colour = {0, 1, 0, 1};
    f.particles.push_back(p);
    // Covers columns 10 to 69 and rows 10 to 49, with corners rounded by 12. The pixel checks
    // below are worked out from these numbers.
    f.interface.emplace_back(UiRectangle{{10, 10, 60, 40}, {1, 0, 0, 1}, 12});
    UiLabel label;
    label.rect = {0, kH - 90, kW, 80};
    label.text = "Hi 42";
    label.pixelSize = 48;
    label.colour = {1, 1, 0, 1};
    label.effectColour = {0, 0, 0, 1};
    f.interface.emplace_back(label);

    const Image img = drawAndRead(f);
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);
    ASSERT_EQ(img.channels, 3);

    // Row 3 lies just under the top edge, where this camera sees over the far end of the plane.
    const glm::ivec3 sky = test::rgbAt(img, kW / 2, 3);
    const glm::ivec2 groundPx = pixelOf(f, {2.0f, 0, 2.5f});
    const glm::ivec3 ground = test::rgbAt(img, groundPx.x, groundPx.y);
    EXPECT_FALSE(near(sky, ground, 12)) << "sky and ground look the same";
    EXPECT_GT(sky.b, sky.r) << "the untinted sky is blue";

    // The rectangle sits top-left (rows top-down) and its corners are rounded off.
    EXPECT_EQ(test::rgbAt(img, 40, 30), glm::ivec3(255, 0, 0));
    // Column 69 is the last one inside (10 + 60 - 1), taken at mid-height where the rounding does
    // not reach.
    EXPECT_EQ(test::rgbAt(img, 69, 30), glm::ivec3(255, 0, 0));
    // The corner's circle is centred on (22, 22). The centre of pixel (11, 11) is about 14.8 away
    // from it, more than the radius of 12, so it must not be red.
    EXPECT_FALSE(near(test::rgbAt(img, 11, 11), glm::ivec3(255, 0, 0), 40));
    // The last row inside is 49, so row 52 catches a rectangle that is too tall or placed too low.
    EXPECT_FALSE(near(test::rgbAt(img, 40, 52), glm::ivec3(255, 0, 0), 40));

    // Light travels towards -x: the box's shadow lies on its -x side.
    const glm::ivec2 shadowPx = pixelOf(f, {-1.0f, 0, 0});
    // Same x as the shadowed point but two units along z. The light has no z part, so the box's
    // shadow cannot reach it, and it serves as the lit reference for both comparisons.
    const glm::ivec2 litPx = pixelOf(f, {-1.0f, 0, 2.0f});
    EXPECT_LT(test::lumaAt(img, shadowPx.x, shadowPx.y),
              0.85f * test::lumaAt(img, litPx.x, litPx.y));
    // The far side of the box is not shadowed.
    const glm::ivec2 otherSide = pixelOf(f, {1.2f, 0, 0});
    // Going back against the light from (1.2, 0, 0) leads to (1.8, 0.6, 0), away from the box.
    // From (-1, 0, 0) it leads to (-0.4, 0.6, 0), close to the box's centre at (0, 0.5, 0).
    EXPECT_GT(test::lumaAt(img, otherSide.x, otherSide.y),
              0.95f * test::lumaAt(img, litPx.x, litPx.y));

    const glm::ivec2 particlePx = pixelOf(f, p.position);
    const glm::ivec3 pc = test::rgbAt(img, particlePx.x, particlePx.y);
    EXPECT_GT(pc.g, 200);
    EXPECT_LT(pc.r, 60);

    int yellow = 0;
    int dark = 0;
    // Rows 390 to 469 are exactly the label's rect. The tight colour limits leave out blended
    // glyph edges, so the counts hold only solid fill and solid outline.
    for (int y = kH - 90; y < kH - 10; ++y) {
        for (int x = 0; x < kW; ++x) {
            const glm::ivec3 c = test::rgbAt(img, x, y);
            if (c.r > 220 && c.g > 220 && c.b < 60) ++yellow;
            if (c.r < 30 && c.g < 30 && c.b < 30) ++dark;
        }
    }
    EXPECT_GT(yellow, 200) << "label fill missing";
    EXPECT_GT(dark, 100) << "label outline missing";
    // Nothing yellow above the label's rect.
    for (int x = 0; x < kW; ++x) {
        // Row 340 is 50 rows above the label's top at 390, further than a 48 pixel glyph placed in
        // the rect should reach.
        const glm::ivec3 c = test::rgbAt(img, x, kH - 140);
        ASSERT_FALSE(c.r > 220 && c.g > 220 && c.b < 60) << "text outside its rect at x=" << x;
    }

    // The process id keeps test processes that run side by side from writing the same file.
    const auto png = std::filesystem::temp_directory_path() /
                     ("ts_render_smoke_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(savePng(png.string(), img));
    int w = 0, h = 0, n = 0;
    unsigned char* decoded = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    // Three channels were requested, so row 30, column 40 starts at byte (30 * 270 + 40) * 3 =
    // 24420. That is inside the red rectangle near the top, so a PNG saved upside down would fail
    // here.
    EXPECT_EQ(decoded[(30 * kW + 40) * 3 + 0], 255);
    EXPECT_EQ(decoded[(30 * kW + 40) * 3 + 1], 0);
    stbi_image_free(decoded);
    std::filesystem::remove(png);
}

TEST_F(RendererTest, AmbientFollowsSkyTintOnlyWhenEnvironmentIsUpdated) {
    RenderFrame f = sceneFrame();
    f.light.intensity = 0.0f;  // ambient only, so the ground shows it plainly
    // The version tells the renderer when to take its ambient light from the sky again. This draw
    // sets the baseline at 10, and the next one keeps 10 on purpose.
    f.sky.environmentVersion = 10;
    const glm::ivec2 g = pixelOf(f, {2.0f, 0, 2.5f});
    const Image grey = drawAndRead(f);

    f.sky.tint = {1.0f, 0.1f, 0.1f, 1.0f};
    const Image tintedSkyOnly = drawAndRead(f);
    EXPECT_TRUE(near(test::rgbAt(grey, g.x, g.y), test::rgbAt(tintedSkyOnly, g.x, g.y), 1))
        << "ambient changed without an environment update";
    // Red minus blue measures the tint apart from overall brightness. It has to grow by more than
    // 30 at the sky pixel even though the version has not moved.
    EXPECT_GT(test::rgbAt(tintedSkyOnly, kW / 2, 3).r - test::rgbAt(tintedSkyOnly, kW / 2, 3).b,
              test::rgbAt(grey, kW / 2, 3).r - test::rgbAt(grey, kW / 2, 3).b + 30)
        << "the sky itself shows the tint at once";

    // The tint is the same as in the previous draw, so a change on the ground can come only from
    // the new version.
    f.sky.environmentVersion = 11;
    const Image updated = drawAndRead(f);
    const glm::ivec3 before = test::rgbAt(grey, g.x, g.y);
    const glm::ivec3 after = test::rgbAt(updated, g.x, g.y);
    EXPECT_GT(after.r - after.b, before.r - before.b + 10) << "ambient did not take the tint";
}

TEST_F(RendererTest, ScreenTextureKeepsTopAtTop) {
    RenderFrame f = sceneFrame();
    // Two opaque halves hide the scene: red in rows 0 to 239, blue in rows 240 to 479. A capture
    // turned upside down would swap them.
    f.interface.emplace_back(UiRectangle{{0, 0, kW, kH / 2}, {1, 0, 0, 1}});
    f.interface.emplace_back(UiRectangle{{0, kH / 2, kW, kH / 2}, {0, 0, 1, 1}});
    renderer_->draw(f, kW, kH);
    // Takes the picture of the last draw, so the draw has to come first. The test owns the
    // returned id and destroys it at the end, because the shared renderer lives on.
    const TextureId shot = renderer_->textureFromScreen();
    ASSERT_NE(shot, kNoTexture);

    RenderFrame show = sceneFrame();
    show.interface.emplace_back(UiImage{{0, 0, kW, kH}, shot});
    const Image img = drawAndRead(show);
    // Rows 120 and 360 are the middles of the two halves, far from the seam where filtering could
    // mix the colours.
    EXPECT_TRUE(near(test::rgbAt(img, kW / 2, kH / 4), {255, 0, 0}, 3));
    EXPECT_TRUE(near(test::rgbAt(img, kW / 2, 3 * kH / 4), {0, 0, 255}, 3));
    renderer_->destroyTexture(shot);
}

TEST_F(RendererTest, ARectThatFadesInwardIsSolidAtItsEdgeAndInItsCutCornersAndClearInside) {
    // Black over a white screen: solid from the edge out, half way at half the fade's depth,
    // clear deeper in, and the corners that its rounding cuts off stay solid.
    RenderFrame f = sceneFrame();
    f.interface.emplace_back(UiRectangle{{0, 0, kW, kH}, {1, 1, 1, 1}});
    // Rounding and fade depth are both 40, so the fade runs from the edge to 40 pixels in.
    UiRectangle shade{{0, 0, kW, kH}, {0, 0, 0, 1}, 40};
    shade.fadeInward = 40;
    f.interface.emplace_back(shade);
    const Image img = drawAndRead(f);
    EXPECT_LT(test::lumaAt(img, kW / 2, 0), 13.0f);
    // Row 20 is half of the 40 pixel fade, so black covers white by about half: 255 * 0.5 is
    // roughly 128. The tolerance of 20 leaves room for pixel centres and the curve's exact shape.
    EXPECT_NEAR(test::lumaAt(img, kW / 2, 20), 128.0f, 20.0f);
    EXPECT_GT(test::lumaAt(img, kW / 2, kH / 2), 247.0f);
    // The corner's circle is centred on (40, 40) and pixel (1, 1) is about 54 away, outside the
    // radius of 40. With a fade this cut-off area is filled.
    EXPECT_LT(test::lumaAt(img, 1, 1), 13.0f);
    // A plain rect with the same rounding stays clear in its cut corners.
    RenderFrame plain = sceneFrame();
    plain.interface.emplace_back(UiRectangle{{0, 0, kW, kH}, {1, 1, 1, 1}});
    plain.interface.emplace_back(UiRectangle{{0, 0, kW, kH}, {0, 0, 0, 1}, 40});
    const Image solid = drawAndRead(plain);
    EXPECT_GT(test::lumaAt(solid, 1, 1), 247.0f);
    EXPECT_LT(test::lumaAt(solid, kW / 2, kH / 2), 13.0f);
}

TEST_F(RendererTest, TexturesUpdateAndStaleIdsFailCleanly) {
    // Twelve zero bytes are a black 2x2 RGB image. The loop below sets byte 1 of each pixel, at 1,
    // 4, 7 and 10, which turns the copy green.
    const Image green{2, 2, 3, std::vector<std::uint8_t>(12, 0)};
    Image g = green;
    for (int i = 0; i < 4; ++i) g.pixels[static_cast<std::size_t>(i) * 3 + 1] = 255;
    const TextureId id = renderer_->createTexture(g);
    ASSERT_NE(id, kNoTexture);

    RenderFrame f = sceneFrame();
    f.interface.emplace_back(UiImage{{20, 20, 40, 40}, id});
    EXPECT_TRUE(near(test::rgbAt(drawAndRead(f), 40, 40), {0, 255, 0}, 2));

    // The update changes the size from 2x2 to 1x1 and the channels from three to four, and the id
    // already used by the frame has to go on working.
    Image rgba{1, 1, 4, {255, 0, 255, 255}};
    ASSERT_TRUE(renderer_->updateTexture(id, rgba));
    EXPECT_TRUE(near(test::rgbAt(drawAndRead(f), 40, 40), {255, 0, 255}, 2));

    renderer_->destroyTexture(id);
    EXPECT_FALSE(renderer_->hasTexture(id));
    EXPECT_FALSE(renderer_->updateTexture(id, rgba));
    // The frame still names the destroyed id, as a screen that kept an old id would.
    const Image stale = drawAndRead(f);  // a destroyed image draws nothing, and no crash
    EXPECT_FALSE(near(test::rgbAt(stale, 40, 40), {255, 0, 255}, 30));

    // Eight bytes are the right amount for 2x2 with two channels, so it is the channel count that
    // is refused. The next image has a valid layout but 5 bytes where 4 * 4 * 3 = 48 are needed.
    EXPECT_EQ(renderer_->createTexture(Image{2, 2, 2, std::vector<std::uint8_t>(8, 0)}),
              kNoTexture);
    EXPECT_EQ(renderer_->createTexture(Image{4, 4, 3, std::vector<std::uint8_t>(5, 0)}),
              kNoTexture);
    const TextureId next = renderer_->createTexture(g);
    EXPECT_NE(next, id) << "ids must not be reused";
    renderer_->destroyTexture(next);
}

TEST_F(RendererTest, InstancesOfAKindShareOneDrawCall) {
    RenderFrame f = sceneFrame();
    f.meshes.clear();
    // Lays out 20 columns by 10 rows. Integer division picks the row: i = 37 gives x = 17 - 10 = 7
    // and z = 1 - 5 = -4.
    for (int i = 0; i < 200; ++i) {
        f.meshes.push_back({MeshKind::Box,
                            glm::translate(glm::mat4(1), {i % 20 - 10.0f, 0.5f, i / 20 - 5.0f}),
                            {0.5f, 0.6f, 0.9f, 1},
                            true});
    }
    f.meshes.push_back({MeshKind::Sphere, glm::mat4(1), {1, 1, 1, 1}, true});
    // Marked as a caster like the boxes and the sphere, so the count of 201 shows that the kind
    // overrides the flag.
    f.meshes.push_back({MeshKind::Plane, glm::mat4(1), {1, 1, 1, 1}, true});
    renderer_->draw(f, kW, kH);
    const RenderStats& s = renderer_->lastStats();
    EXPECT_TRUE(s.shadowPass);
    EXPECT_EQ(s.shadowCasters, 201) << "planes never cast";
    // Sky 1, shadow map: box + sphere, lit: box + sphere + plane + the clouds, and the edge
    // pass where the framebuffer does not smooth edges itself.
    EXPECT_EQ(s.drawCalls, 1 + 2 + 4 + (s.edgeSmoothing ? 1 : 0));
}

TEST_F(RendererTest, ShadowMapIsKeptWhileNothingCastsElsewhereAndRedrawnWhenSomethingDoes) {
    // Two draws of an identical frame: the second may keep the shadow map. The box is the scene's
    // one caster, so keeping the map saves exactly one draw call.
    const RenderFrame still = sceneFrame();
    renderer_->draw(still, kW, kH);
    const int redrawnCalls = renderer_->lastStats().drawCalls;
    renderer_->draw(still, kW, kH);
    EXPECT_TRUE(renderer_->lastStats().shadowMapReused);
    EXPECT_EQ(renderer_->lastStats().drawCalls, redrawnCalls - 1) << "the box's depth draw";

    // Each frame differs from the one before it by a single change: box position, then light
    // direction, then colour. They have to be drawn in this order, because reuse is judged against
    // the map left by the previous draw.
    RenderFrame moved = still;
    moved.meshes[1].world = glm::translate(glm::mat4(1), {1.2f, 0.5f, 0});
    RenderFrame turned = moved;
    turned.light.direction = {1, -1, 0.3f};
    RenderFrame recoloured = turned;  // the map holds depth alone: a colour keeps it
    recoloured.meshes[1].colour = {0.2f, 0.3f, 0.9f, 1};
    // A second renderer has its own shadow map and stats, so its draws do not disturb what
    // renderer_ remembers.
    auto fresh = Renderer::create();
    ASSERT_NE(fresh, nullptr);
    for (const RenderFrame* f : {&moved, &turned}) {
        const Image kept = drawAndRead(*f);
        EXPECT_FALSE(renderer_->lastStats().shadowMapReused);
        fresh->draw(*f, kW, kH);
        // Exact equality works because both renderers draw the same frame at the same size on the
        // same context. A stale shadow would show up as differing pixels.
        EXPECT_EQ(kept.pixels, fresh->readPixels().pixels)
            << "the shadow drawn is the one a first frame would draw";
    }
    renderer_->draw(recoloured, kW, kH);
    EXPECT_TRUE(renderer_->lastStats().shadowMapReused);
}

TEST_F(RendererTest, DimmedButtonsAreDarkerAndNothingBreaksOnEmptyFrames) {
    RenderFrame f = sceneFrame();
    f.interface.emplace_back(UiRectangle{{20, 100, 60, 60}, {0.3f, 0.8f, 0.5f, 1}, 10});
    // Same size, colour and rounding as the first button, so dimmed alone explains a difference.
    // The samples at (50, 130) and (150, 130) are the two centres.
    UiRectangle off{{120, 100, 60, 60}, {0.3f, 0.8f, 0.5f, 1}, 10};
    off.dimmed = true;
    f.interface.emplace_back(off);
    const Image img = drawAndRead(f);
    const glm::ivec3 live = test::rgbAt(img, 50, 130);
    const glm::ivec3 dim = test::rgbAt(img, 150, 130);
    EXPECT_LT(test::lumaAt(img, 150, 130), test::lumaAt(img, 50, 130) - 20);
    // Distance between the strongest and weakest channel: 0 for a pure grey, 127 for (77, 204,
    // 128). Luma alone would not tell a greyed button from one that is merely darker.
    const auto chroma = [](glm::ivec3 c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    };
    EXPECT_LT(chroma(dim), chroma(live) / 2) << "a switched-off button is greyed";

    renderer_->draw(RenderFrame{}, kW, kH);  // no meshes, no casters: the sky and its clouds
    EXPECT_EQ(renderer_->lastStats().drawCalls, 2 + (renderer_->lastStats().edgeSmoothing ? 1 : 0));
    EXPECT_FALSE(renderer_->lastStats().shadowPass);
    // A size of zero only has to be survived. Nothing is read back afterwards.
    renderer_->draw(f, 0, 0);  // reported and ignored
}

// A sea seen from a low camera, with an island block standing in it.
RenderFrame seaFrame(float time) {
    RenderFrame f;
    const glm::vec3 eye(0, 2.0f, 9);
    f.camera.view = glm::lookAt(eye, glm::vec3(0, 0.0f, 0), glm::vec3(0, 1, 0));
    f.camera.position = eye;
    f.time = time;
    // Being Water and not a caster, the grid gets the moving surface, while the Terrain block
    // gives it a shore to foam against.
    f.meshes.push_back({MeshKind::Grid,
                        glm::scale(glm::mat4(1), {6, 1, 6}),
                        {0.36f, 0.70f, 0.82f, 1},
                        false,
                        Surface::Water});
    f.meshes.push_back({MeshKind::RoundedBox,
                        glm::translate(glm::mat4(1), {-2.5f, 0.0f, 0}) *
                            glm::scale(glm::mat4(1), {1.5f, 0.8f, 1.5f}),
                        {0.66f, 0.86f, 0.62f, 1},
                        true,
                        Surface::Terrain});
    return f;
}

// Luma spread over a patch of open water in front of the camera.
float waterSpread(const Image& img, const RenderFrame& f) {
    // Projects two opposite corners of a patch at x 0.5 to 2.5, well away from the island at x =
    // -2.5. The min and max in the loops make it irrelevant which corner ends up higher or further
    // left on screen.
    const glm::ivec2 a = test::worldToPixel(f.camera, kW, kH, {0.5f, 0, 3.5f});
    const glm::ivec2 b = test::worldToPixel(f.camera, kW, kH, {2.5f, 0, 1.0f});
    // Starting beyond any real luma lets the first pixel set both ends. Water of one flat colour
    // gives 0.
    float lo = 1e9f, hi = -1e9f;
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
        for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
            lo = std::min(lo, test::lumaAt(img, x, y));
            hi = std::max(hi, test::lumaAt(img, x, y));
        }
    }
    return hi - lo;
}

// The surfaces are the high setting; the low one draws today's plain look at today's cost.
TEST_F(RendererTest, WaterMovesAndFoamsInHighQualityAndIsPlainInLow) {
    // The shared renderer was created with default settings and supplies the high picture. This
    // one draws the same frame at the low setting.
    RendererConfig lowConfig;
    lowConfig.quality = RendererQuality::Low;
    auto low = Renderer::create(lowConfig);
    ASSERT_NE(low, nullptr);

    const RenderFrame f = seaFrame(1.0f);
    const Image high = drawAndRead(f);
    low->draw(f, kW, kH);
    const Image plain = low->readPixels();
    EXPECT_GT(waterSpread(high, f), 12.0f) << "waves and the sky's reflection shade the water";
    EXPECT_LT(waterSpread(plain, f), 6.0f) << "the low setting's water is one lit colour";
    EXPECT_FALSE(low->lastStats().edgeSmoothing);

    // The waves move with time.
    const Image later = drawAndRead(seaFrame(2.5f));
    int changed = 0;
    const glm::ivec2 c = pixelOf(f, {1.5f, 0, 2.0f});
    // Compares 41 pixels along one row and counts those where some channel moved by more than 2,
    // so rounding noise is not taken for waves.
    for (int x = c.x - 20; x <= c.x + 20; ++x)
        changed += near(test::rgbAt(high, x, c.y), test::rgbAt(later, x, c.y), 2) ? 0 : 1;
    EXPECT_GT(changed, 10);

    // Foam where the island meets the water: brighter there than on the open water.
    const glm::ivec2 shore = pixelOf(f, {-2.5f, 0, 0.8f});
    // Both points have z = 0.8, so they are equally deep in the view and differ mainly in how near
    // the island is.
    const glm::ivec2 open = pixelOf(f, {1.5f, 0, 0.8f});
    EXPECT_GT(test::lumaAt(high, shore.x, shore.y), test::lumaAt(high, open.x, open.y) + 25);
}

TEST_F(RendererTest, EdgesAreSmoothedWhereTheFramebufferDoesNotMultisample) {
    renderer_->draw(sceneFrame(), kW, kH);
    const RenderStats& s = renderer_->lastStats();
    // With more than one sample the framebuffer smooths edges itself, and nothing is demanded of
    // the extra pass.
    if (s.samples <= 1) {
        EXPECT_TRUE(s.edgeSmoothing);
    }
    // The UI is drawn after the pass: its pixels stay exact.
    RenderFrame f = sceneFrame();
    // Rounding of 0 makes (10, 10) and (69, 49) the first and last pixels filled. Smoothing run
    // after the interface would blend these corners with the scene.
    f.interface.emplace_back(UiRectangle{{10, 10, 60, 40}, {1, 0, 0, 1}, 0});
    const Image withUi = drawAndRead(f);
    EXPECT_EQ(test::rgbAt(withUi, 10, 10), glm::ivec3(255, 0, 0));
    EXPECT_EQ(test::rgbAt(withUi, 69, 49), glm::ivec3(255, 0, 0));
}

// Each pass's GPU time comes in a few frames late, only when asked for, and only for the passes
// the frame drew.
TEST_F(RendererTest, PassTimesArriveWhenAskedForAndOnlyForTheDrawnPasses) {
    renderer_->draw(sceneFrame(), kW, kH);
    EXPECT_FALSE(renderer_->lastStats().passTimesKnown) << "timing is off by default";

    RendererConfig config;
    config.timePasses = true;
    auto timed = Renderer::create(config);
    ASSERT_NE(timed, nullptr);
    RenderFrame f = sceneFrame();
    // Gives the interface pass something to draw, since its time is expected to be above zero.
    f.interface.emplace_back(UiRectangle{{10, 10, 60, 40}, {1, 0, 0, 1}, 0});
    int timedDraws = 0;
    // Stops as soon as times are known. Only some draws are timed, so the limit is a multiple of
    // that interval, which also ends the loop on a context that never delivers.
    for (int i = 0; i < 8 * kTimedDrawEvery && !timed->lastStats().passTimesKnown; ++i) {
        // The box moves a little each draw, so that the shadow map is redrawn too.
        f.meshes[1].world = glm::translate(glm::mat4(1), {0.001f * i, 0.5f, 0});
        timed->draw(f, kW, kH);
        timed->readPixels();  // waits for the frame
        timedDraws += timed->lastStats().passesTimed ? 1 : 0;
    }
    const RenderStats& s = timed->lastStats();
    // Comes before the skip, so a draw has to be marked as timed even where no results arrive.
    EXPECT_GT(timedDraws, 0);
    if (!s.passTimesKnown) GTEST_SKIP() << "this context has no timer queries";
    const auto ms = [&s](RenderPass p) { return s.passMilliseconds[static_cast<int>(p)]; };
    EXPECT_GT(ms(RenderPass::Shadow), 0.0f);
    EXPECT_GT(ms(RenderPass::Meshes), 0.0f);
    EXPECT_GT(ms(RenderPass::Sky), 0.0f);
    EXPECT_GT(ms(RenderPass::Interface), 0.0f);
    EXPECT_EQ(ms(RenderPass::Water), 0.0f) << "no water in the frame, so no water pass";
    // Compares two booleans: a time above zero has to go together with the pass having run,
    // whichever way this framebuffer smooths its edges.
    EXPECT_EQ(ms(RenderPass::EdgeSmoothing) > 0.0f, s.edgeSmoothing);
    EXPECT_STREQ(renderPassName(RenderPass::EdgeSmoothing), "edges");
}

}  // namespace
}  // namespace engine::test
