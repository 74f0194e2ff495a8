#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tumbleseat {

/// A landing that lands: the chair that the rules snap onto the stack in one frame is drawn
/// gliding from where it touched into its place, squashed on arrival and settling with a
/// small rebound. Only its renderer's drawing offset moves; its pose is the rules' own.
class LandingSquash : public engine::BehaviourOf<LandingSquash> {
public:
    const char* typeName() const override { return "LandingSquash"; }
    void update() override;

    /// The chair now stands in its place; it touched at `touchedAt`, turned `touchedTurn`.
    void land(engine::GameObject& chair, const engine::Vec3& touchedAt,
              const engine::Quat& touchedTurn);

    /// Seconds from the touch to the place, and until the squash has died away.
    static constexpr float kGlide = 0.12f;
    static constexpr float kSettle = 0.42f;
    /// How far the drawing has come from the touch to the place, 0..1, `t` seconds in.
    static float glideAt(float t);
    /// The squash `t` seconds in: 1 at the touch (shorter and wider), below 0 on the rebound
    /// (taller), 0 once settled.
    static float squashAt(float t);
    /// The drawing offset that shows a chair whose real world matrix is `real` at the world
    /// pose (`at`, `turn`) with its world scale `scale`, squashed by `squash`.
    static engine::Mat4 offsetFor(const engine::Mat4& real, const engine::Vec3& at,
                                  const engine::Quat& turn, const engine::Vec3& scale,
                                  float squash);

private:
    void draw();
    void finish();

    engine::ObjectRef chair_;
    engine::Vec3 from_{0.0f};
    engine::Quat fromTurn_{1, 0, 0, 0};
    float t_ = -1;  // seconds since the landing; < 0: none under way
};

}  // namespace tumbleseat
