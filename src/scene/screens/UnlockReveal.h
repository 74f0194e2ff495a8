#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "effects/ConfettiFall.h"
#include "game/RunListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/sound/AudioClip.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tumbleseat {

class InputControl;
class main;

/// What was just unlocked, close up: the new chair once its box has opened, or the chair in
/// the new colour, turning in front of the camera under a fanfare and confetti, with "Use it".
/// For a chair, "Use it" brings the carousel to it (the chair the kick mode then takes); for a
/// colour, it closes the unlock screen onto the chair that wears it. The back key closes it as
/// it is. It only shows and moves the carousel as a player's drag would.
///
/// The model is drawn in the scene, behind the whole interface: while the reveal is up the
/// other widgets of its canvas fold to nothing (their scale, never their active state, which
/// the rules read) and unfold as it closes.
class UnlockReveal : public engine::BehaviourOf<UnlockReveal>, public RunListener {
public:
    const char* typeName() const override { return "UnlockReveal"; }
    void describe(engine::Fields& f) override;
    void update() override;

    /// The box of the next chair was paid for: its reveal comes once the box has opened.
    void onChairBought() override;
    void showColour(int colour);
    void useIt();
    void close();
    bool onBackKey() override;

    // --- scene-set
    main* controller = nullptr;
    InputControl* input = nullptr;
    /// The overlay: shown while a reveal is up.
    engine::GameObject* sheet = nullptr;
    engine::Text* title = nullptr;
    engine::Text* name = nullptr;
    /// The widget behind which the model turns.
    engine::GameObject* window = nullptr;
    engine::GameObject* confetti = nullptr;
    engine::AudioClipPtr fanfare;

    /// Seconds from the box's tap to the reveal: the opening has shown the chair by then.
    static constexpr float kAfterOpening = 0.9f;

private:
    enum class Kind { None, Chair, Colour };
    void show(Kind kind, int index);
    void fold(bool folded);
    void buildModel();
    void place(float dt);

    Kind kind_ = Kind::None;
    int index_ = -1;
    float pendingChair_ = -1;  // seconds until a bought chair's reveal; < 0: none waiting
    int pendingIndex_ = -1;
    float shownFor_ = 0;
    engine::GameObject* model_ = nullptr;
    std::vector<std::pair<engine::GameObject*, engine::Vec3>> folded_;
    // Thrown in higher and falling faster than a new best's, to cover the close-up.
    ConfettiFall confettiFall_{2024u, {900, 700, 550, 70, 3}};
};

}  // namespace tumbleseat
