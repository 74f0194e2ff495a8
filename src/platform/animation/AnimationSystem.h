#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class Animator;
class GameObject;

/// Steps every enabled animator on an active object once per frame, in scene order (roots in
/// creation order, parents before children, components in attach order), by the frame's game
/// time. Register it with `World::addSystem`; it keeps nothing between frames.
class AnimationSystem : public EngineSystem {
public:
    void onAnimate(World& world) override;

private:
    void collect(GameObject& object);

    // Reused every frame; animators added by hooks this frame start on the next.
    std::vector<Animator*> animators_;
};

}  // namespace engine
