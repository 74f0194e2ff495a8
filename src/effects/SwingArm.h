#pragma once
#include "platform/core/Behaviour.h"

namespace tumbleseat {

/// Draws the arm by which the chair hangs from the pivot, so the swing reads at a glance: a
/// rod from the pivot to the top of the chair's back while the two are joined, hidden once the
/// chair flies.
class SwingArm : public engine::BehaviourOf<SwingArm> {
public:
    const char* typeName() const override { return "SwingArm"; }
    void update() override;

    /// The pivot whose fixed joint holds the chair.
    engine::GameObject* pivot = nullptr;
    /// The arm's renderer object (a unit cylinder along y).
    engine::GameObject* rod = nullptr;
};

}  // namespace tumbleseat
