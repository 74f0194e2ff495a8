#pragma once
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "play/carousel/ChairCarousel.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace tumbleseat {

class main;
class KickModeManager;
class StackMode;
class StairsMode;
class BounceMode;

/// Turns the finger into play: while it is down the pivot spins and swings the chair; when it
/// lifts, the chair flies with the swing it had. It also routes presses on the chair carousel
/// and watches the back key. It sits on the play area, the widget under every other one.
///
/// What a press and a release do in each mode is the mode's own (`main::currentRules`); the
/// stack's members here are entry points into the stack mode, kept where the scene and the
/// scripts find them.
class InputControl : public engine::BehaviourOf<InputControl> {
public:
    const char* typeName() const override { return "InputControl"; }
    void describe(engine::Fields& f) override;

    /// Layer of the chair carousel's colliders (mask 512).
    static constexpr int kCarouselLayer = 9;

    // --- set by the code
    float pivotAngVelocity = 4.5f;
    float unlockableChairsDrag = 0;
    float xTarget = 0;
    bool chairContact = false;
    bool playing = false;
    bool chairBoxTap = false;
    engine::Vec3 firstChairPosition{0.0f};
    engine::Vec3 projectileChairPosition{0.0f};
    engine::Quat firstChairRotation{1, 0, 0, 0};
    engine::Quat projectileChairRotation{1, 0, 0, 0};
    float upForce = 0.195f;
    float angularDrag = 0;
    float timeOut = 2;
    float cameraAdjustX = 0.113f, cameraAdjustY = 0.0756f, cameraAdjustZ = 0.0433f;
    main* mainRef = nullptr;
    int stackChairColorCounter = 0;
    /// Scene-set: the kick floor sits above this one.
    KickModeManager* kickModeRef = nullptr;
    engine::ComponentRef<engine::ParticleSystem> chairParticle;

    // --- scene references. The chair in play, the chair it must land on and the stair are
    // copies made during a run, gone with the next restart or reload: they read null then.
    engine::ObjectRef chair;
    engine::GameObject* chairPrefab = nullptr;
    engine::GameObject* tutorial = nullptr;
    engine::ObjectRef stair;
    engine::GameObject* stairPrefab = nullptr;
    std::array<engine::GameObject*, 31> chairPrefabs{};
    engine::GameObject* firstChair = nullptr;
    engine::ObjectRef lowerChair;
    engine::ObjectRef chairTransform;
    engine::GameObject* chairsGroup = nullptr;
    engine::GameObject* stairsGroup = nullptr;
    engine::GameObject* bounceGroup = nullptr;
    engine::GameObject* boxBase = nullptr;
    engine::GameObject* pivot = nullptr;
    engine::GameObject* bottleModeGroup = nullptr;
    engine::GameObject* bottlePivot = nullptr;
    engine::GameObject* kickGroup = nullptr;
    engine::GameObject* unlockableChairs = nullptr;
    engine::GameObject* chairColorsGroup = nullptr;
    engine::Text* bestScoreText = nullptr;
    bool touchAllowed = true;
    engine::AudioSource* audioSource = nullptr;
    int chairModel = 0;
    /// The stack mode's rules (scene-set; the controller's mode table owns them).
    StackMode* stackMode = nullptr;

    // --- engine steps
    void start() override;
    void update() override;
    bool onPointerDown(const engine::PointerEvent& e) override;
    bool onPointerDrag(const engine::PointerEvent& e) override;
    bool onPointerUp(const engine::PointerEvent& e) override;
    /// A hold the system interrupted throws nothing: the chair goes back on the pivot.
    bool onPointerCancel(const engine::PointerEvent& e) override;

    // --- sequences
    engine::Sequence rotatePivot();
    engine::Sequence createChair();
    engine::Sequence moveUnlockableChairs();

    // --- shared by the chair modes
    void setChairContact();
    void tryStackAgain();
    void showWatchAdButton(int minScore);
    /// The flicked chair back on the pivot, ready; each chair mode resets its own set first.
    void resetChairs();
    void unlockChairNow();
    /// The press of the stack, stairs and bounce modes: the pivot spins the chair.
    void pressChair();
    /// Frees the chair from the pivot, which stops where it is; the chair keeps its swing.
    void releaseChair();
    /// Undoes a press of the chair modes: the pivot stops and holds the chair at its launch
    /// pose again, ready for the next press.
    void putChairBack();
    /// The chair at its launch pose, still, held by the pivot where the pivot stands.
    void seatChairOnPivot();
    /// The stack's game-over routine.
    void runStackGameOver();

    // --- the bottle mode's entry points
    /// While the finger is down, drives the bottle's pivot round; ends at the first frame
    /// after the release.
    engine::Sequence rotateBottlePivot();
    /// The bottle mode's game-over routine.
    void showBottleGameOver();
    // --- the stairs and bounce modes (entry points into their rules)
    /// Their rules (scene-set; the controller's mode table owns them).
    StairsMode* stairsMode = nullptr;
    BounceMode* bounceMode = nullptr;
    engine::Sequence manageStairsMode();
    void tryStairsAgain();
    engine::Sequence pushDownChair();
    engine::Sequence manageBounceMode();
    void tryBounceAgain();

    // --- the chair carousel (its rules: play/carousel)
    ChairCarousel carousel{*this};

private:
    void playPress();

    engine::WaitEndOfFrame frameTimer_;
};

}  // namespace tumbleseat
