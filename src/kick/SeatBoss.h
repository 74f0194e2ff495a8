#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace tumbleseat {

/// On the boss holder, with its body and trigger: judges a flying boss. On a landing
/// platform's sensor it settles the boss there (a retry of the jump); at the chair with the
/// chair's magnitude it seats the boss on it (two coins, then the bridge to the next stage).
class SeatBoss : public engine::BehaviourOf<SeatBoss> {
public:
    const char* typeName() const override { return "SeatBoss"; }
    void describe(engine::Fields& f) override;

    engine::WaitEndOfFrame timer;
    engine::WaitSeconds secondsTimer{1.0};
    engine::WaitSeconds standUpTimer{0.93};
    /// The chair the boss is being seated on (the kick chair, which a choice on the carousel
    /// destroys).
    engine::ObjectRef chair;

    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence seatTheBoss();
    engine::Sequence landBoss(float platformY);

private:
    engine::WaitPhysicsStep physicsStep_;
};

}  // namespace tumbleseat
