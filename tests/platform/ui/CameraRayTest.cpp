#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"

namespace engine::test {
namespace {

// Where the ray meets the plane through `planePoint` facing the camera's forward axis.
Vec3 hitOnPlane(const Ray& ray, const Vec3& planePoint, const Vec3& normal) {
    const float t = glm::dot(planePoint - ray.origin, normal) / glm::dot(ray.direction, normal);
    return ray.origin + ray.direction * t;
}

TEST(CameraRayTest, RayThroughTheDisplayCentreHitsStraightAhead) {
    World world;
    const Display display;  // 540 x 960
    struct Pose {
        Vec3 position;
        Vec3 euler;
    };
    const Pose poses[] = {{Vec3(0, 1, -10), Vec3(0)},
                          {Vec3(3, 2, 1), Vec3(0, 90, 0)},
                          {Vec3(-11.88f, 4.44f, 4.01f), Vec3(4.958f, 117.61f, 0)}};
    for (const Pose& p : poses) {
        GameObject& o = world.createObject("Camera");
        o.setPosition(p.position);
        o.setEulerAngles(p.euler);
        const Camera& cam = o.addComponent<Camera>();
        const Ray ray = cam.screenPointToRay({270, 480}, display);
        const Vec3 ahead = p.position + o.forward() * 10.0f;
        const Vec3 hit = hitOnPlane(ray, ahead, o.forward());
        EXPECT_NEAR(glm::distance(hit, ahead), 0.0f, 1e-3f) << p.euler.y;
        EXPECT_NEAR(glm::dot(ray.direction, o.forward()), 1.0f, 1e-5f);

        // Right of the centre on screen is the camera's right, and below is its down.
        const Vec3 right =
            hitOnPlane(cam.screenPointToRay({400, 480}, display), ahead, o.forward());
        EXPECT_GT(glm::dot(right - ahead, o.right()), 0.1f);
        const Vec3 below =
            hitOnPlane(cam.screenPointToRay({270, 700}, display), ahead, o.forward());
        EXPECT_LT(glm::dot(below - ahead, o.up()), -0.1f);
    }
}

TEST(CameraRayTest, ANarrowerScreenThanTheNarrowestAspectKeepsTheHorizontalExtent) {
    World world;
    GameObject& o = world.createObject("Camera");
    Camera& cam = o.addComponent<Camera>();
    cam.narrowestAspect = 9.0f / 16.0f;
    // Where the right edge of the screen meets a plane 10 m ahead, at mid height.
    auto rightEdge = [&](const Display& d) {
        const Ray ray = cam.screenPointToRay({float(d.width), float(d.height) / 2}, d);
        return hitOnPlane(ray, Vec3(0, 0, 10), Vec3(0, 0, 1)).x;
    };
    const float portrait = rightEdge(Display{540, 960});
    EXPECT_NEAR(rightEdge(Display{540, 1260}), portrait, 1e-3f);  // 9:21 sees as far sideways
    EXPECT_GT(cam.verticalFov(540.0f / 1260.0f), 60.0f);
    EXPECT_FLOAT_EQ(cam.verticalFov(1280.0f / 720.0f), 60.0f);  // wider screens: unchanged
    EXPECT_GT(rightEdge(Display{1280, 720}), portrait);
    cam.narrowestAspect = 0;
    EXPECT_LT(rightEdge(Display{540, 1260}), portrait);  // without it the sides are cut
}

// The view offset takes the picture from a point beside the object, along the object's own
// axes, as a camera standing there would, and rays start there too; the object does not move.
TEST(CameraRayTest, AViewOffsetTakesThePictureFromBesideTheObject) {
    World world;
    const Display display;
    GameObject& o = world.createObject("Camera");
    o.setPosition({2, 3, -4});
    o.setEulerAngles({5, 70, 0});
    Camera& cam = o.addComponent<Camera>();
    GameObject& there = world.createObject("Beside");
    const Vec3 offset(1.5f, -0.5f, -3);
    there.setPosition(o.position() + o.right() * 1.5f - o.up() * 0.5f - o.forward() * 3.0f);
    there.setEulerAngles({5, 70, 0});
    const Camera& reference = there.addComponent<Camera>();
    cam.viewOffset = offset;
    for (const Vec3 p : {Vec3(8, 1, 0), Vec3(12, 4, -6), Vec3(20, -1, 3)}) {
        const Vec3 seen = cam.worldToScreenPoint(p, display);
        const Vec3 expected = reference.worldToScreenPoint(p, display);
        EXPECT_NEAR(seen.x, expected.x, 1e-2f);
        EXPECT_NEAR(seen.y, expected.y, 1e-2f);
        EXPECT_NEAR(seen.z, expected.z, 1e-3f);
    }
    EXPECT_NEAR(glm::distance(cam.screenPointToRay({100, 200}, display).origin,
                              reference.screenPointToRay({100, 200}, display).origin),
                0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(o.position(), Vec3(2, 3, -4)), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace engine::test
