#pragma once
#include <vector>

#include "platform/physics/PhysicsTypes.h"

class btDispatcher;

namespace engine::physics_detail {

/// Turns Bullet's contact manifolds into enter and exit events by comparing each step's
/// touching pairs with the previous step's. A trigger pair starts at the first penetrating
/// point; a solid pair at the first contact point; both last while any point remains, so a
/// resting contact does not flicker.
class ContactTracker {
public:
    struct Events {
        std::vector<TriggerEvent> triggerEnters, triggerExits;
        std::vector<CollisionEvent> collisionEnters, collisionExits;
        bool empty() const {
            return triggerEnters.empty() && triggerExits.empty() && collisionEnters.empty() &&
                   collisionExits.empty();
        }
        void clear() {
            triggerEnters.clear();
            triggerExits.clear();
            collisionEnters.clear();
            collisionExits.clear();
        }
    };

    /// Call once after each step. The events stay valid until the next call.
    const Events& update(btDispatcher& dispatcher);
    /// The collider is gone: drop its pairs without an exit event.
    void forget(ColliderId collider);

private:
    struct Pair {
        ColliderId first;  ///< the trigger, or the lower handle of two solids
        ColliderId second;
        bool trigger = false;
        friend auto operator<=>(const Pair& a, const Pair& b) {
            if (auto c = a.first <=> b.first; c != 0) return c;
            return a.second <=> b.second;
        }
        friend bool operator==(const Pair& a, const Pair& b) {
            return a.first == b.first && a.second == b.second;
        }
    };
    struct Seen {
        Pair pair;
        bool starts = false;
        CollisionEvent data;
    };
    void reportExit(const Pair& pair, Events& events);

    std::vector<Pair> touching_;  ///< sorted
    // Scratch lists kept between steps so that a step allocates nothing in the common case.
    std::vector<Seen> seen_;     ///< manifolds of pairs that were not touching
    std::vector<bool> still_;    ///< per touching_ pair: seen again this step
    std::vector<Pair> started_;  ///< sorted
    std::vector<Pair> now_;
    Events events_;
};

}  // namespace engine::physics_detail
