#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace engine {

void AnimationSystem::collect(GameObject& object) {
    if (!object.activeInHierarchy()) return;  // nothing below an inactive object is active
    for (const auto& c : object.components())
        if (auto* a = dynamic_cast<Animator*>(c.get())) animators_.push_back(a);
    for (std::size_t i = 0; i < object.childCount(); ++i) collect(*object.child(i));
}

void AnimationSystem::onAnimate(World& world) {
    animators_.clear();
    for (const auto& root : world.roots()) collect(*root);
    const float dt = world.clock().frameDelta();
    // Objects are only deleted at the end of the frame, so the pointers stay valid; an earlier
    // animator's hooks may have switched a later one off, hence the second look.
    for (Animator* a : animators_)
        if (!a->pendingDestroy() && a->enabled() && a->object().activeInHierarchy()) a->step(dt);
    animators_.clear();
}

}  // namespace engine
