#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace tumbleseat {

/// A trigger in the bounce set: a chair that passes it turned and spinning as a throw on
/// course for a clean landing is, slows the game down and pushes the camera in.
class BounceSlowMotion : public engine::BehaviourOf<BounceSlowMotion> {
public:
    const char* typeName() const override { return "BounceSlowMotion"; }
    void describe(engine::Fields& f) override;
    void onTriggerEnter(engine::Collider& other) override;

    /// Whether a chair at this angle about x (degrees, as the bounce rules read it) and spin
    /// about x (radians per second) is on course.
    static bool onCourse(float eulerX, float spinX);

    /// The sound, a short wait, then slow motion proper.
    engine::Sequence startSlowMotion();

    /// The time scales: the phase has begun (nothing starts another), and slow motion.
    static constexpr float kBegun = 0.99f;
    static constexpr float kSlow = 0.2f;

private:
    engine::WaitSeconds settle_{0.1};
};

}  // namespace tumbleseat
