#pragma once
#include "game/RunListener.h"
#include "platform/core/Behaviour.h"

namespace tumbleseat {

class main;

/// A soft marker on where the throw should end (the mode's `landingTarget`): a pulsing disc on
/// it and an arrow bobbing above. It shows in the menu and through a run until the run's first
/// success, which has taught what it had to, and again from the next run's menu.
class TargetMarker : public engine::BehaviourOf<TargetMarker>, public RunListener {
public:
    const char* typeName() const override { return "TargetMarker"; }

    // --- scene-set
    main* controller = nullptr;
    /// The disc (a widget of the canvas) and the arrow above it.
    engine::GameObject* disc = nullptr;
    engine::GameObject* arrow = nullptr;
    /// Metres above the target's origin the disc sits at: about the top of a chair or a block.
    float lift = 0.35f;

    void update() override;
    void onScored() override { taught_ = true; }
    void onRestart() override { taught_ = false; }

    /// Whether the marker is on show this frame.
    bool shown() const { return shown_; }

private:
    void show(bool on);

    bool taught_ = false;
    bool shown_ = false;
};

}  // namespace tumbleseat
