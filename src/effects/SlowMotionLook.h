#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class Camera;
class Graphic;
}  // namespace engine

namespace tumbleseat {

class main;

/// Slow motion that shows: while the bounce mode runs slowed, the screen's edges darken, the
/// picture takes a cool tint and the view closes in a little; all of it eases in and out
/// with the time scale. It reads the time scale and changes only the picture.
class SlowMotionLook : public engine::BehaviourOf<SlowMotionLook> {
public:
    const char* typeName() const override { return "SlowMotionLook"; }
    void describe(engine::Fields& f) override;
    void start() override;
    void update() override;

    // --- scene-set
    main* controller = nullptr;
    engine::Camera* camera = nullptr;
    /// The overlay: the vignette's bands and the tint, each drawn at its own colour's alpha
    /// times the look's amount; hidden while there is no look.
    engine::GameObject* overlay = nullptr;

    /// How much the view closes in at the full look (the field of view narrows by it).
    static constexpr float kZoom = 0.08f;
    /// The look a time scale calls for: 0 at normal speed, 1 at the bounce's slow motion (0.2)
    /// and below.
    static float amountFor(float timeScale);
    /// The look on screen now, 0..1, easing toward what the time scale calls for.
    float amount() const { return amount_; }

private:
    void apply();

    struct Piece {
        engine::Graphic* graphic;
        float alpha;
    };
    std::vector<Piece> pieces_;
    float amount_ = 0;
    double lastUnscaled_ = -1;
    bool shown_ = false;
};

}  // namespace tumbleseat
