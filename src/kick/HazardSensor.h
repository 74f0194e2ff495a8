#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"

namespace tumbleseat {

class StairSensor;

/// A hazard volume of the kick course (water, or out of bounds): a falling boss is stopped
/// there and a kicked chair that no other sensor claimed is lost; either way the attempt is
/// retried after a wait.
class HazardSensor : public engine::BehaviourOf<HazardSensor> {
public:
    const char* typeName() const override { return "HazardSensor"; }

    engine::WaitSeconds tryTimer{1.5};

    /// Starts the sequence "tryAgainTimer": `tryTimer`, then the kick mode's retry of the
    /// chair or the boss.
    void onTriggerEnter(engine::Collider& other) override;
};

/// The volumes around the course.
class OutsideSensor : public engine::ComponentOf<OutsideSensor, HazardSensor> {
public:
    const char* typeName() const override { return "OutsideSensor"; }
    /// A landing sensor the scene wires; no rule reads it.
    StairSensor* stairSensorRef = nullptr;
};

}  // namespace tumbleseat
