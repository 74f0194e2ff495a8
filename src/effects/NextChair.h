#pragma once
#include <functional>

#include "game/RunListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace tumbleseat {

/// Between throws the pivot would stand empty and a press would go unanswered. This shows
/// what is coming: a look-alike of the next chair (a renderer only, no body) drops onto the
/// pivot and grows to size in the last moments of the lock, so the real chair takes its place
/// when play opens again; and a marker on screen that stays grey while a press would be
/// ignored and turns warm, with a pulse, the moment a press is taken. It only shows: no rule
/// reads anything it does.
class NextChair : public engine::BehaviourOf<NextChair>, public RunListener {
public:
    const char* typeName() const override { return "NextChair"; }
    void update() override;
    /// The card comes up at once, in the frame the run ends.
    void onGameOver(bool newBest) override;

    // --- scene-set
    /// True during a run while a press would be ignored (the throw is being judged).
    std::function<bool()> locked;
    /// How long the lock that just began lasts, in seconds of game time; 0 or less when the
    /// mode cannot tell (no look-alike is shown then).
    std::function<float()> lockSeconds;
    /// True while a chair will hang on the pivot when play opens (not when the throw being
    /// judged is the run's last).
    std::function<bool()> willArrive;
    /// The colour the chair on the pivot will wear once play opens.
    std::function<engine::Color()> nextColour;
    /// True during a run, when the marker has something to say.
    std::function<bool()> inRun;
    /// The look-alike, with its renderer; hidden when not arriving.
    engine::GameObject* ghost = nullptr;
    /// Where the chair hangs when play opens (world pose).
    engine::Vec3 restPosition{0.0f};
    engine::Quat restRotation{1, 0, 0, 0};
    /// The marker's widget and the dot inside it that fills as the lock runs out.
    engine::GameObject* marker = nullptr;
    engine::GameObject* markerFill = nullptr;

    /// The arrival: how long, and how high above its rest the look-alike starts.
    static constexpr float kArrival = 0.45f;
    static constexpr float kDrop = 0.9f;
    /// Where an arrival `t` seconds in stands: its height over the rest and its scale.
    struct Pose {
        float lift, scale;
    };
    static Pose arrivalPose(float t);

    /// Seconds since the current lock began (< 0: not locked).
    float lockedFor() const { return lockedFor_; }

private:
    void showGhost(float lockLength);
    void showMarker(bool run, bool isLocked, float lockLength);

    float lockedFor_ = -1;
    float lockLength_ = 0;
    float readyFor_ = 0;
};

}  // namespace tumbleseat
