#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct Display;
class World;

/// A ray in world space; `direction` is unit length.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

/// A perspective camera that looks along its object's forward axis (+z), with +y up.
class Camera : public ComponentOf<Camera> {
public:
    const char* typeName() const override { return "Camera"; }

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// Screens narrower than this aspect (width / height) widen the view, so the picture keeps
    /// the horizontal extent it has at this aspect; 0 keeps the vertical field of view always.
    float narrowestAspect = 0.0f;
    /// A shift of the view along the camera's own right (+x), up (+y) and forward (+z) axes,
    /// metres: the picture is taken from there, while the object keeps the pose that whatever
    /// moves it gave it (a framing that must not fight the game's own camera moves). 0 leaves
    /// the view at the object.
    Vec3 viewOffset{0.0f};

    /// Where the view is taken from: the object's position moved by `viewOffset`.
    Vec3 eye() const;

    /// For the picture only (a punch, a zoom): the view is drawn from this offset, metres along
    /// the camera's own axes, with the field of view narrowed by `drawZoom` (1: as it is).
    /// Rays, screen points and the object's pose keep the real camera.
    Vec3 drawOffset{0.0f};
    float drawZoom = 1.0f;

    /// The vertical field of view, degrees, used on a screen of this aspect.
    float verticalFov(float aspect) const;
    /// The view and the vertical field of view (degrees) as drawn, with the offset and zoom.
    Mat4 drawnViewMatrix() const;
    float drawnVerticalFov(float aspect) const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(const Display& display) const;
    /// Ray from the camera through a screen point in pixels (origin top-left, y down).
    Ray screenPointToRay(const Vec2& pixel, const Display& display) const;
    /// Screen pixel (origin top-left) of a world point; z is the distance along the view.
    Vec3 worldToScreenPoint(const Vec3& world, const Display& display) const;
};

/// The object tagged "MainCamera" that is active in the scene, or null.
GameObject* findMainCamera(const World& world);

}  // namespace engine
