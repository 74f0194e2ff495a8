#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class Animator;

/// Steps every enabled animator on an active object once per frame, in scene order (roots in
/// creation order, parents before children, components in attach order), by the frame's game
/// time. Register it with `World::addSystem`. The animators come from the world's active set;
/// their scene order is worked out again only when the set or the scene's structure changed.
class AnimationSystem : public EngineSystem {
public:
    void onAnimate(World& world) override;

private:
    void sortInSceneOrder(World& world);

    std::vector<Animator*> ordered_;
    std::uint64_t setVersion_ = ~0ull;
    std::uint64_t structureVersion_ = ~0ull;
    // A copy per frame: animators added by hooks this frame start on the next.
    std::vector<Animator*> snapshot_;
};

}  // namespace engine
