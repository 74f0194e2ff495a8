// The scene as the renderer's frame: what is drawn, where, in which colour, and what is left out.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/drawing/FrameBuilder.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Environment.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Text3D.h"

namespace engine::test {
namespace {

// Turns small scenes into a RenderFrame and checks its meshes, camera, sky, light and texts. The
// fixture provides the display and environment that go into the picture and loads an empty scene,
// then each test adds objects and builds. No simulation frame is run in between, so the result
// reflects the objects exactly as they stand at the call. Meshes are read by index, in the order
// their objects or parts were made.
class FrameBuilderTest : public ::testing::Test {
protected:
    FrameBuilderTest() : world(1) {
        world.provide<Display>(&display);
        world.provide<Environment>(&environment);
        world.setSceneBuilder([](World&) {});
        world.loadScene();
    }

    GameObject& box(const char* name, Color colour, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.addComponent<MeshRenderer>(MeshKind::Box, makeMaterial(name, colour));
        return o;
    }

    RenderFrame build() {
        RenderFrame frame;
        buildRenderFrame(world, display, frame);
        return frame;
    }

    // Display and environment come before world, which is given their addresses, so they are
    // destroyed after it.
    Display display;
    Environment environment;
    World world;
};

TEST_F(FrameBuilderTest, DrawsEachVisibleMeshAtItsWorldPlaceAndLeavesTheRestOut) {
    GameObject& parent = box("Parent", {1, 0, 0, 1});
    parent.setPosition({0, 2, 0});
    GameObject& child = box("Child", {0, 1, 0, 1}, &parent);
    child.setLocalPosition({1, 0, 0});
    // From here on come three separate reasons to be left out: the object's own activity, the
    // renderer's flag, and an inactive ancestor above an object that is itself active.
    box("Inactive", {0, 0, 1, 1}).setActive(false);
    box("Hidden", {1, 1, 0, 1}).getComponent<MeshRenderer>()->visible = false;
    GameObject& underInactive = world.createObject("Off");
    box("UnderInactive", {1, 0, 1, 1}, &underInactive);
    underInactive.setActive(false);

    const RenderFrame frame = build();
    // Five boxes were made and two remain. The assertion ends the test here on a wrong count,
    // before the indexing below.
    ASSERT_EQ(frame.meshes.size(), 2u);
    EXPECT_EQ(frame.meshes[0].colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(glm::vec3(frame.meshes[0].world[3]), glm::vec3(0, 2, 0));
    EXPECT_EQ(frame.meshes[1].colour, glm::vec4(0, 1, 0, 1));
    // The child's (1, 0, 0) is added to the parent's (0, 2, 0).
    EXPECT_EQ(glm::vec3(frame.meshes[1].world[3]), glm::vec3(1, 2, 0));
}

TEST_F(FrameBuilderTest, AMultiPartRendererGivesOneInstancePerPartWithItsLocalPlace) {
    GameObject& o = world.createObject("Chair");
    o.setPosition({0, 0, 5});
    const Mat4 up = glm::translate(Mat4(1.0f), Vec3(0, 1, 0));
    o.addComponent<MeshRenderer>(
        std::vector<MeshPart>{{MeshKind::Box, Mat4(1.0f)}, {MeshKind::Cylinder, up}},
        makeMaterial("Chair", {1, 1, 1, 1}));
    o.getComponent<MeshRenderer>()->castsShadow = false;

    const RenderFrame frame = build();
    ASSERT_EQ(frame.meshes.size(), 2u);
    EXPECT_EQ(frame.meshes[1].mesh, MeshKind::Cylinder);
    // The part's own matrix is applied inside the object's: one up from (0, 0, 5) gives (0, 1, 5).
    EXPECT_EQ(glm::vec3(frame.meshes[1].world[3]), glm::vec3(0, 1, 5));
    EXPECT_FALSE(frame.meshes[0].castsShadow);
}

TEST_F(FrameBuilderTest, AFrameBuiltAgainStartsEmptyAndFollowsTheSceneAsItChanges) {
    GameObject& o = box("Box", {1, 1, 1, 1});
    // One frame object is used for both builds on purpose; build() would return a new one and
    // could not show that old meshes are cleared.
    RenderFrame frame;
    buildRenderFrame(world, display, frame);
    o.setActive(false);
    buildRenderFrame(world, display, frame);
    EXPECT_TRUE(frame.meshes.empty());
}

TEST_F(FrameBuilderTest, TakesTheMainCameraTheSkyTintAndTheSun) {
    // This untagged camera is made first, so picking the first camera found would give 90 degrees
    // instead of 40.
    GameObject& other = world.createObject("Other Camera");
    other.addComponent<Camera>().fieldOfView = 90;
    GameObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({3, 4, 5});
    cam.addComponent<Camera>().fieldOfView = 40;
    environment.skyMaterial()->setColor("_SkyTint", {0.2f, 0.4f, 0.6f, 1});
    environment.sunDirection = {0, -1, 0};

    const RenderFrame frame = build();
    EXPECT_FLOAT_EQ(frame.camera.fovYDegrees, 40.0f);
    EXPECT_EQ(frame.camera.position, glm::vec3(3, 4, 5));
    EXPECT_EQ(frame.sky.tint, glm::vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(frame.light.direction, glm::vec3(0, -1, 0));
}

TEST_F(FrameBuilderTest, WorldTextsKeepTheirPlaceAndWords) {
    GameObject& o = world.createObject("Price");
    o.setPosition({1, 2, 3});
    o.addComponent<Text3D>().text = "22";

    const RenderFrame frame = build();
    ASSERT_EQ(frame.texts.size(), 1u);
    EXPECT_EQ(frame.texts[0].text, "22");
    EXPECT_EQ(frame.texts[0].position, glm::vec3(1, 2, 3));
    // The effect is not set above, so this pins what a Text3D left at its defaults is drawn with.
    EXPECT_EQ(frame.texts[0].effect, TextEffect::Outline);
}

}  // namespace
}  // namespace engine::test
