#pragma once
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace tumbleseat::camera {

// The steps of a mode switch's moves, for the modes that slide their sets and move the camera
// to their viewpoints.

/// One lerp step: a tenth of a second of game time closes the gap.
inline float stepFactor(const engine::World& w) {
    return std::min(1.0f, 10.0f * w.clock().frameDelta());
}

inline float stepToward(float v, float target, float t) { return v + (target - v) * t; }

/// The camera keeps its fixed height and x and steps along z; its heading steps toward `yaw`.
inline void stepCamera(engine::GameObject& cam, float x, float towardZ, float pitch,
                       float towardYaw, float t) {
    const engine::Vec3 p = cam.position();
    cam.setPosition({x, 4.44f, stepToward(p.z, towardZ, t)});
    const float yaw = cam.eulerAngles().y;
    cam.setRotation(engine::eulerToQuat({pitch, stepToward(yaw, towardYaw, t), 0}));
}

inline void stepY(engine::GameObject* o, float x, float towardY, float z, float t) {
    if (o) o->setPosition({x, stepToward(o->position().y, towardY, t), z});
}

inline void stepZ(engine::GameObject* o, float x, float y, float towardZ, float t) {
    if (o) o->setPosition({x, y, stepToward(o->position().z, towardZ, t)});
}

/// Where the camera's z ends in stairs and in bounce, both raised above the stack's view.
inline constexpr float kRaisedViewZ = 4.01f;
/// Entering stairs or bounce leaves the camera at most this far from its viewpoint.
inline constexpr float kViewpointReach = 0.05f;

inline bool nearViewpoint(const engine::GameObject& cam, float z) {
    return std::abs(cam.position().z - z) <= kViewpointReach;
}

/// A viewpoint reached by a move that stops once the camera's z crosses `stop`; the move
/// steps toward a target just past `stop`, on the far side from where the camera starts.
struct Viewpoint {
    float stop, fromBelow, fromAbove;
};
inline constexpr Viewpoint kStackView{-2.17f, -2.16f, -2.18f};
inline constexpr Viewpoint kBottleView{3, 3.01f, 2.99f};

/// A switch that takes over a slide finds the camera short of the viewpoint or past it;
/// either way the move ends there.
class Approach {
public:
    Approach(const engine::GameObject& cam, const Viewpoint& v)
        : view_(v), fromAbove_(cam.position().z > v.stop) {}
    bool arrived(const engine::GameObject& cam) const {
        const float z = cam.position().z;
        return fromAbove_ ? z <= view_.stop : z >= view_.stop;
    }
    float target() const { return fromAbove_ ? view_.fromAbove : view_.fromBelow; }

private:
    Viewpoint view_;
    bool fromAbove_;
};

}  // namespace tumbleseat::camera
