#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace tumbleseat {

/// Draws the arm by which the chair hangs from the pivot, so the swing reads at a glance: a
/// rod from the pivot to the top of the chair's back while the two are joined, hidden once the
/// chair flies or is hidden.
class SwingArm : public engine::BehaviourOf<SwingArm> {
public:
    const char* typeName() const override { return "SwingArm"; }
    void update() override;

    /// The pivot whose fixed joint holds the chair.
    engine::GameObject* pivot = nullptr;
    /// The arm's renderer object (a unit cylinder along y).
    engine::GameObject* rod = nullptr;
    /// Where the arm holds what hangs from the pivot, in that object's own space: by default
    /// the top of a chair's back.
    engine::Vec3 grip{0.0f, 0.89f, -0.215f};
};

}  // namespace tumbleseat
