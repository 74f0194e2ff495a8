#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class Camera;
}

namespace tumbleseat {

/// A light punch of the picture at a landing: the view dips toward the stack and eases back.
/// Only the camera's drawing offset moves, and it is back at zero when the punch ends, so the
/// camera's real pose (which the rules step at every landing) is never touched.
class CameraPunch : public engine::BehaviourOf<CameraPunch> {
public:
    const char* typeName() const override { return "CameraPunch"; }
    void update() override;

    engine::Camera* camera = nullptr;
    /// The offset at the punch's height, metres along the camera's own axes.
    engine::Vec3 kick{0.0f, -0.05f, 0.16f};

    void punch();

    /// Seconds the punch lasts; how far in it is, 0..1, `t` seconds in (0 at both ends).
    static constexpr float kLength = 0.32f;
    static float strengthAt(float t);

    /// True while a punch is under way.
    bool punching() const { return t_ >= 0; }

private:
    float t_ = -1;
};

}  // namespace tumbleseat
