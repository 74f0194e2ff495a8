#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace tumbleseat {

/// A "+1" that pops up where a point was scored and floats up as it fades, so the eye that
/// follows the chair sees the point where it happened. It only shows.
class PointPopup : public engine::BehaviourOf<PointPopup> {
public:
    const char* typeName() const override { return "PointPopup"; }
    void update() override;

    /// A label of the interface, hidden while nothing pops.
    engine::GameObject* label = nullptr;

    /// Pops `text` over the world point.
    void show(const engine::Vec3& worldPoint, const std::string& text = "+1");

    /// Seconds from the pop to the end of the fade.
    static constexpr float kLife = 0.8f;
    /// Its scale and opacity `t` seconds in.
    static float scaleAt(float t);
    static float alphaAt(float t);

private:
    void place();

    engine::Vec2 from_{0.0f};  // fractions of the canvas, y up
    float t_ = -1;
};

}  // namespace tumbleseat
