#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"

namespace engine {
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

}  // namespace
}  // namespace engine
