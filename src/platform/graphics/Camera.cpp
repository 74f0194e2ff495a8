/*
 * Turns an object's pose and lens settings into view and projection matrices, and converts between
 * pixels and world points. There are two paths: `viewMatrix` and `verticalFov` give the real
 * camera, which rays and screen points use, while the drawn variants add the offset and zoom on
 * top for the picture alone.
 */
#include "platform/graphics/Camera.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/graphics/Display.h"

namespace engine {

GameObject* findMainCamera(const World& world) { return world.findWithTag("MainCamera"); }

namespace {

Mat4 viewFrom(const Vec3& eye, const Quat& rot) {
    // The game's layouts put +x on the right of a camera looking along +z (a left-handed
    // view); mirroring x gives that picture from right-handed maths. The mirror flips the
    // winding of triangles, which the renderer accounts for.
    return glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)) *
           glm::lookAt(eye, eye + rot * Vec3(0, 0, 1), rot * Vec3(0, 1, 0));
}

}  // namespace

Vec3 Camera::eye() const { return object().position() + object().rotation() * viewOffset; }

Mat4 Camera::viewMatrix() const { return viewFrom(eye(), object().rotation()); }

Mat4 Camera::drawnViewMatrix() const {
    const Quat rot = object().rotation();
    return viewFrom(eye() + rot * drawOffset, rot);
}

float Camera::drawnVerticalFov(float aspect) const {
    const float fov = verticalFov(aspect);
    // Written as a negated test so that NaN is refused along with zero and negative zooms.
    if (!(drawZoom > 0) || drawZoom == 1.0f) return fov;
    // Zoom divides the tangent of the half angle, not the angle: 60 degrees at zoom 2 becomes
    // about 32.2, not 30.
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(fov) * 0.5f) / drawZoom));
}

float Camera::verticalFov(float aspect) const {
    if (!(narrowestAspect > 0) || !(aspect > 0) || aspect >= narrowestAspect) return fieldOfView;
    // Horizontal extent goes with tangent times aspect, so the tangent grows as the aspect
    // shrinks. With 60 degrees, a narrowest aspect of 0.75 and a screen of 0.5625, the result is
    // about 75.2 degrees.
    const float halfTan = std::tan(glm::radians(fieldOfView) * 0.5f) * narrowestAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfTan));
}

Mat4 Camera::projectionMatrix(const Display& display) const {
    return glm::perspective(glm::radians(verticalFov(display.aspect())), display.aspect(), nearClip,
                            farClip);
}

Ray Camera::screenPointToRay(const Vec2& pixel, const Display& display) const {
    const float ndcX = 2.0f * pixel.x / float(display.width) - 1.0f;
    // Pixel y runs down and clip y runs up, hence the flip: row 0 gives 1, the bottom edge gives
    // -1.
    const float ndcY = 1.0f - 2.0f * pixel.y / float(display.height);
    const Mat4 inv = glm::inverse(projectionMatrix(display) * viewMatrix());
    Vec4 nearP = inv * Vec4(ndcX, ndcY, -1.0f, 1.0f);
    Vec4 farP = inv * Vec4(ndcX, ndcY, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    // The ray starts on the near plane, not at the eye.
    return {Vec3(nearP), glm::normalize(Vec3(farP - nearP))};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, const Display& display) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix(display) * view;
    if (clip.w != 0) clip /= clip.w;
    // The view looks along -z, so the negated value is positive in front of the camera. Behind it
    // z is negative and x and y are mirrored, so check z before using them.
    return {(clip.x + 1.0f) * 0.5f * float(display.width),
            (1.0f - clip.y) * 0.5f * float(display.height), -view.z};
}

}  // namespace engine
