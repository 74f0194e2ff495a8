#pragma once
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class World;
}  // namespace engine

namespace tumbleseat {

class InputControl;
class main;

/// The kick mode's flow: a boss kicks the chair onto the next floating platform, then jumps
/// after it. The player fixes an aim and a magnitude with two taps; the flights are single
/// impulses worked out from them; sensors on the course judge the result and come back here
/// to score, retry or end the run. It sits on the main camera beside `main` and reads its own
/// taps while a kick run is on.
class KickModeManager : public engine::BehaviourOf<KickModeManager> {
public:
    KickModeManager();
    /// The manager on the main camera; null without one.
    static KickModeManager* find(const engine::World& world);
    const char* typeName() const override { return "KickModeManager"; }
    void describe(engine::Fields& f) override;

    // --- scene references
    main* mainRef = nullptr;
    InputControl* inputControlRef = nullptr;
    /// The aim arrow: child 0 the live arrow, child 1 the marker of the last attempt.
    engine::GameObject* arrow = nullptr;
    engine::GameObject* kickGroup = nullptr;
    /// Made by `loadChair` from the carousel's chair; the carousel destroys it and clears
    /// this when another chair is chosen.
    engine::ObjectRef kickChair;
    engine::GameObject* initialPlatform = nullptr;
    engine::GameObject* currentPlatform = nullptr;
    engine::GameObject* nextPlatform = nullptr;
    engine::GameObject* bridgePlatform = nullptr;
    /// The coin shown over a landed chair.
    engine::GameObject* coinParent = nullptr;

    // --- run-time state
    engine::Vec3 lastChairPos{0.0f};
    engine::Quat lastChairRot{1, 0, 0, 0};
    /// -1 before the opening tap, 0 aiming, 1 the chair's magnitude, 2 the chair in flight
    /// (then the boss's magnitude), 3 the boss in flight.
    int actionID = -1;
    /// A sensor has claimed the current chair flight; later reports are ignored.
    bool kickChairDetected = false;
    /// Game time at which a hazard took the flight whose retry is still waiting (-1: none): the
    /// miss is plain from then on, though the attempt goes only at the retry.
    double missPlainSince = -1;
    /// Kick taps are taken only while this is true.
    bool allowTouch = true;
    /// Meter position fixed by the last magnitude tap, 1 to 23.
    int magnitude = 0;
    /// Magnitude of the last chair kick: the boss must match it.
    int chairMagnitude = 0;
    engine::Vec3 lastBossParentPos{0.0f};
    engine::Vec3 lastBossPos{0.0f};
    engine::Vec3 lastCameraParentPos{0.0f};
    engine::Vec3 lastCameraPos{0.0f};
    engine::Quat lastCameraParentRot{1, 0, 0, 0};
    engine::Quat lastCameraRot{1, 0, 0, 0};
    /// Degrees (the live arrow's pitch, 270 = level) from the aim to the throw; radians above
    /// the horizontal afterwards.
    float angle = 0;
    engine::WaitSeconds kickPauseTimer{0.35};
    /// One meter step, and the delay of the throw.
    engine::WaitSeconds arrowForceTimer{0.07};
    /// The bridge's move waits for the next frame with it.
    engine::WaitSeconds frameTimer{0.001};
    /// True while a magnitude is being chosen: the meter and the camera's sway run.
    bool waitForce = false;
    engine::GameObject* cameraTransform = nullptr;
    /// Local positions the boss steps to for the kick and before the jump.
    engine::Vec3 bossKickPosition{0, -1.45f, -0.93f};
    engine::Vec3 bossJumpPosition{0, -1.45f, -2.0f};

    // --- steps
    void start() override;
    void update() override;

    // --- the flow
    void startKickMode();
    void restartMode();
    void loadChair();
    engine::Sequence kickPause(bool isChair);
    void setSprint();
    void callPauseSprint();
    engine::Sequence pauseSprint();
    /// One failed attempt of the chair (true) or of the boss (false): a retry of that half of
    /// the stage, or the end of the run when no attempt is left.
    void tryAgain(bool isChair);
    void incrementScore();

    // --- flights and camera
    engine::Sequence throwChair();
    engine::Sequence bossJump();
    engine::Sequence cameraWaitForce(engine::Vec3 bossPosition);

    // --- the bridge to the next stage
    void resetBossHelper();
    void bringBridge();
    engine::Sequence moveBridge();

    // --- the hazards (water, out of bounds)
    /// A collider entered a hazard of the course. A falling boss is stopped where it is; a
    /// chair in flight that no sensor claimed yet is claimed. Returns the argument of the
    /// retry that the sensor must run after its wait (`tryAgainTimer`): false for the boss,
    /// true for the chair; nothing when the report is ignored.
    std::optional<bool> hazardEntered(engine::Collider& other);
    /// The hazard sensors' wait, then the retry; started by the sensor, which owns it.
    engine::Sequence tryAgainTimer(const engine::WaitSeconds& wait, bool isChair);

    /// Seconds a boss may stay in flight; one still flying then (come to rest where no sensor
    /// is, such as on the bridge) has missed.
    static constexpr double kBossFlightLimit = 5.0;

    // --- the course's objects
    engine::GameObject* bossParent() const;
    engine::GameObject* boss() const;
    engine::Animator* bossAnimator() const;
    engine::GameObject* cameraParent() const;
    engine::GameObject* liveArrow() const;
    engine::GameObject* markerArrow() const;
    /// Bar i (0 to 22) of the live arrow or of the marker.
    engine::GameObject* liveBar(int i) const;
    engine::GameObject* markerBar(int i) const;

private:
    void setArrowSpeed(float speed);
    void reopenAiming();
    void pauseCameraEffect(bool pause);
    void playKickChairTrail();

    engine::Sequence watchBossFlight();

    engine::WaitSeconds sprintTimer_{0.6};
    engine::WaitSeconds bossFlightLimit_{kBossFlightLimit};
    engine::WaitEndOfFrame endOfFrame_;
};

}  // namespace tumbleseat
