#pragma once
#include "game/RunListener.h"
#include "platform/core/Behaviour.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace tumbleseat {

class main;

/// Words that tell the player where a run stands when the attempt icons alone would not:
/// "Keep going!" as a run goes on after the extra-attempts video, and "Last chance!" while a
/// run is played with no attempt left, so that the next failure ends it. It only shows: no
/// rule reads anything it does.
class RunCues : public engine::BehaviourOf<RunCues>, public RunListener {
public:
    const char* typeName() const override { return "RunCues"; }
    void update() override;
    void onRunContinued() override;
    void onGameOver(bool newBest) override;
    void onRestart() override;

    // --- scene-set
    main* controller = nullptr;
    engine::GameObject* keepGoing = nullptr;
    engine::GameObject* lastChance = nullptr;

    /// How long "Keep going!" stays, seconds of game time (its last third fades).
    static constexpr float kKeepGoingSeconds = 1.8f;

private:
    void hideKeepGoing();
    float keepGoingShown_ = -1;  // seconds since it appeared; < 0: hidden
};

}  // namespace tumbleseat
