#pragma once
// A small chair that loops and tumbles beside a widget, trailing particles as a shared game's
// chairs do: it shows the player what sharing gives. Only looks: no body, no collider, no rule.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "scene/UiKit.h"

namespace engine {
class GameObject;
class ParticleSystem;
class World;
}  // namespace engine

namespace tumbleseat::look {

/// Keeps the demo in the 3D view behind its own widget's rectangle, whatever the screen and
/// wherever the camera is, and flies the chair round its loop. Sits on the widget object
/// whose child 0 ("Loop") holds the chair at child 0/0 ("DemoChair").
class TrailDemoStage : public engine::BehaviourOf<TrailDemoStage> {
public:
    const char* typeName() const override { return "TrailDemoStage"; }
    void onEnable() override;
    void update() override;

    /// Metres in front of the camera: nearer than any set, beyond the near plane.
    float distance = 2.5f;
    /// Seconds of game time for one loop; the chair tumbles twice a loop.
    float loopSeconds = 2.4f;

private:
    void place();
    float phase_ = 0;
};

/// Builds the demo under `parent` as a widget at `place` (see ui::Place), in `colour`.
/// The chair carries its own particle system and TrailDemoManager, nothing else refers to it.
engine::GameObject& buildTrailDemo(engine::World& w, engine::GameObject& parent,
                                   const ui::Place& place, engine::Color colour);

}  // namespace tumbleseat::look
