// Motion as drawn: bodies blended between physics steps so that 60 Hz frames on 50 Hz steps
// move evenly, teleports shown where they land, and the picture-only offsets of renderers and
// the camera that leave every real pose alone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/drawing/FrameBuilder.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/PhysicsSystem.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Environment.h"
#include "platform/graphics/MeshRenderer.h"

namespace engine::test {
namespace {

// Compares three things frame by frame: the matrices handed to the renderer, the objects' own
// positions, and what the camera reports to game code. The fixture joins display, environment and
// physics to a world with an empty scene, and tests add their objects afterwards. For the blending
// tests glider() supplies a body at constant speed, so uneven drawing shows up as uneven
// differences in x. The offset test uses a still box and a camera, and needs no frame to be run.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kSpeed = 3.0f;  // m/s along x

class DrawnMotion : public ::testing::Test {
protected:
    DrawnMotion() {
        world.provide<Display>(&display);
        world.provide<Environment>(&environment);
        world.provide<PhysicsSystem>(&physics);
        world.addSystem(physics);
        world.setSceneBuilder([](World&) {});
        world.loadScene();
    }

    // A box gliding along x at a steady speed (no gravity, no drag), with a child mesh.
    RigidBody& glider() {
        // The glider is made before its mast, and the tests rely on that order: mesh 0 is the body
        // and mesh 1 the child.
        GameObject& o = world.createObject("Glider");
        o.addComponent<MeshRenderer>(MeshKind::Box, makeMaterial("Glider", {1, 0, 0, 1}));
        o.addComponent<Collider>(Collider::box(Vec3(1)));
        RigidBody& rb = o.addComponent<RigidBody>(1.0f);
        rb.setUseGravity(false);
        rb.setDrag(0);
        rb.setAngularDrag(0);
        GameObject& mast = world.createObject("Mast", &o);
        mast.setLocalPosition({0, 1, 0});
        mast.addComponent<MeshRenderer>(MeshKind::Box, makeMaterial("Mast", {0, 1, 0, 1}));
        world.runFrame(kFrame);  // starts it
        rb.setVelocity({kSpeed, 0, 0});
        return rb;
    }

    RenderFrame build() {
        RenderFrame frame;
        buildRenderFrame(world, display, frame);
        return frame;
    }
    static Vec3 drawnAt(const RenderFrame& f, std::size_t mesh) {
        // Column 3 of a glm matrix is the translation. at() throws if fewer meshes were drawn, so
        // a missing mesh fails the test instead of reading past the end.
        return Vec3(f.meshes.at(mesh).world[3]);
    }

    Display display;
    Environment environment;
    World world;
    // Declared after world because it is constructed from it; members are built in declaration
    // order and destroyed in reverse.
    PhysicsSystem physics{world};
};

TEST_F(DrawnMotion, SixtyFramesASecondOnFiftyStepsMoveTheSameDistanceEveryFrame) {
    GameObject& o = glider().object();
    // Let the first blended step come in before measuring.
    for (int i = 0; i < 3; ++i) world.runFrame(kFrame);
    std::vector<float> drawn, real;
    for (int i = 0; i < 30; ++i) {
        world.runFrame(kFrame);
        const RenderFrame f = build();
        drawn.push_back(drawnAt(f, 0).x);
        real.push_back(o.position().x);
        EXPECT_NEAR(drawnAt(f, 1).x, drawnAt(f, 0).x, 1e-5f) << "the child rides with it";
        EXPECT_NEAR(drawnAt(f, 1).y, 1.0f, 1e-5f);
    }
    int repeatedRealPoses = 0;
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        // At 3 m/s a frame of 1/60 s covers 0.05 m, while the real pose jumps 0.06 m with a step
        // of 0.02 s or stays where it is.
        EXPECT_NEAR(drawn[i] - drawn[i - 1], kSpeed / 60.0f, 1e-4f) << "frame " << i;
        if (real[i] == real[i - 1]) ++repeatedRealPoses;
        // One step behind at most: never ahead of the simulation.
        EXPECT_LE(drawn[i], real[i] + 1e-5f);
        EXPECT_GE(drawn[i], real[i] - kSpeed * 0.02f - 1e-5f);
    }
    // 30 frames last 0.5 s, which holds 25 steps, so 5 frames leave the real pose untouched and
    // exact comparison finds them.
    EXPECT_EQ(repeatedRealPoses, 5) << "every sixth frame runs no step: the case being smoothed";
}

TEST_F(DrawnMotion, ATeleportIsDrawnWhereItLandsAndNotBlendedAcross) {
    RigidBody& rb = glider();
    GameObject& o = rb.object();
    for (int i = 0; i < 4; ++i) world.runFrame(kFrame);

    o.setPosition({-50, 2, 0});
    EXPECT_EQ(drawnAt(build(), 0), Vec3(-50, 2, 0)) << "moved after the step: shown as it stands";

    // The steps after it start from the new place.
    for (int i = 0; i < 12; ++i) {
        world.runFrame(kFrame);
        // A blend from the old place near x = 0, y = 0 would appear far ahead of the body in x and
        // below 2 in y, so these bounds catch it.
        const Vec3 at = drawnAt(build(), 0);
        EXPECT_GE(at.x, -50.0f - 1e-4f) << "frame " << i;
        EXPECT_LE(at.x, o.position().x + 1e-5f);
        EXPECT_NEAR(at.y, 2.0f, 1e-5f);
    }
}

TEST_F(DrawnMotion, KinematicBodiesAreDrawnWhereTheyStand) {
    RigidBody& rb = glider();
    for (int i = 0; i < 4; ++i) world.runFrame(kFrame);
    rb.setKinematic(true);
    rb.object().setPosition({1.234f, 0, 0});
    for (int i = 0; i < 3; ++i) {
        world.runFrame(kFrame);
        // Exact equality is meant: a kinematic body is placed by its object, so there is no pair
        // of steps to blend between.
        EXPECT_EQ(drawnAt(build(), 0), rb.object().position());
    }
}

TEST_F(DrawnMotion, PictureOffsetsMoveTheDrawingOnly) {
    GameObject& cam = world.createObject("Cam");
    cam.setTag("MainCamera");
    cam.setPosition({0, 1, -10});
    Camera& lens = cam.addComponent<Camera>();
    GameObject& box = world.createObject("Box");
    box.setPosition({0, 0, 5});
    MeshRenderer& r =
        box.addComponent<MeshRenderer>(MeshKind::Box, makeMaterial("Box", {1, 1, 1, 1}));
    // The ray and field of view are taken before the offsets are set, as the reference for what
    // must not change.
    const Ray before = lens.screenPointToRay({100, 200}, display);
    const float fov = lens.verticalFov(display.aspect());

    lens.drawOffset = {0, 0.5f, 0};
    lens.drawZoom = 2.0f;
    r.drawOffset = glm::scale(Mat4(1.0f), Vec3(1, 0.5f, 1));
    const RenderFrame f = build();

    EXPECT_EQ(f.camera.position, Vec3(0, 1.5f, -10));
    // Zoom divides the tangent of the half angle, not the angle: 60 degrees at zoom 2 becomes
    // about 32.2 degrees, not 30.
    EXPECT_NEAR(std::tan(glm::radians(f.camera.fovYDegrees) / 2),
                std::tan(glm::radians(fov) / 2) / 2, 1e-5f);
    // Element [1][1] is the y scale of the drawn matrix, here the box's own 1 times the offset's
    // 0.5.
    EXPECT_NEAR(f.meshes.at(0).world[1][1], 0.5f, 1e-6f);
    EXPECT_EQ(drawnAt(f, 0), Vec3(0, 0, 5));
    // What the game reads stays the real camera and object.
    const Ray after = lens.screenPointToRay({100, 200}, display);
    EXPECT_EQ(after.origin, before.origin);
    EXPECT_EQ(after.direction, before.direction);
    EXPECT_EQ(cam.position(), Vec3(0, 1, -10));
    EXPECT_EQ(box.localScale(), Vec3(1));
}

}  // namespace
}  // namespace engine::test
