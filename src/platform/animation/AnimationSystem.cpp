#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <utility>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace engine {

namespace {

// Where a component stands in scene order: the positions from its root down, then its place
// among its object's components, which sorts before any of the object's children.
using SceneKey = std::vector<std::pair<int, std::size_t>>;

SceneKey sceneKey(const World& world, const Component& c) {
    SceneKey key;
    const GameObject& o = c.object();
    const auto& components = o.components();
    std::size_t index = 0;
    while (index < components.size() && components[index].get() != &c) ++index;
    key.emplace_back(0, index);
    for (const GameObject* g = &o; g; g = g->parent()) {
        std::size_t at = 0;
        if (g->parent()) {
            at = g->siblingIndex();
        } else {
            const auto& roots = world.roots();
            while (at < roots.size() && roots[at].get() != g) ++at;
        }
        key.emplace_back(1, at);
    }
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void AnimationSystem::sortInSceneOrder(World& world) {
    const auto& active = world.activeSet<Animator>();
    std::vector<std::pair<SceneKey, Animator*>> keyed;
    keyed.reserve(active.items().size());
    for (Animator* a : active.items()) keyed.emplace_back(sceneKey(world, *a), a);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    ordered_.clear();
    for (auto& [key, a] : keyed) ordered_.push_back(a);
    setVersion_ = active.version();
    structureVersion_ = world.structureVersion();
}

void AnimationSystem::onAnimate(World& world) {
    if (world.activeSet<Animator>().version() != setVersion_ ||
        world.structureVersion() != structureVersion_)
        sortInSceneOrder(world);
    snapshot_ = ordered_;
    const float dt = world.clock().frameDelta();
    // Objects are only deleted at the end of the frame, so the pointers stay valid; an earlier
    // animator's hooks may have switched a later one off, hence the second look.
    for (Animator* a : snapshot_)
        if (!a->pendingDestroy() && a->enabled() && a->object().activeInHierarchy()) a->step(dt);
}

}  // namespace engine
