#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"

namespace tumbleseat {

/// On a landing platform: claims a kicked chair that reaches it and, two seconds later, judges
/// whether it came to rest upright on the platform to reach (a point, and the boss sprints)
/// or not (a retry of the kick).
class StairSensor : public engine::BehaviourOf<StairSensor> {
public:
    const char* typeName() const override { return "StairSensor"; }

    engine::WaitSeconds checkTimer{2.0};

    /// Upright: the chair's pitch (read in 0..360) within these bounds, both excluded.
    static constexpr float kMinPitch = 269.0f;
    static constexpr float kMaxPitch = 291.9f;
    /// The judgement on a chair at rest, its platform the one to reach or not.
    static bool landed(float pitch, float chairY, float nextPlatformY, bool onNextPlatform);

    void onTriggerEnter(engine::Collider& other) override;
    /// The chair is looked up again after the wait: it may be gone by then.
    engine::Sequence checkChair(std::uint64_t chairId);
};

}  // namespace tumbleseat
