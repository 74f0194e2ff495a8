#include "platform/physics/bullet/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/Records.h"

namespace engine::physics_detail {

namespace {

btVector3 stepStartVelocity(const Actor& actor, const btVector3& point) {
    return actor.stepLinear + actor.stepAngular.cross(point - actor.stepCenter);
}

}  // namespace

const ContactTracker::Events& ContactTracker::update(btDispatcher& dispatcher) {
    // Most manifolds belong to pairs that were already touching (resting contacts): such a pair
    // only needs marking as still there. The event data is worked out, and sorted, only for
    // pairs that may start now.
    seen_.clear();
    still_.assign(touching_.size(), false);
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const auto* info0 = static_cast<const ObjectInfo*>(m->getBody0()->getUserPointer());
        const auto* info1 = static_cast<const ObjectInfo*>(m->getBody1()->getUserPointer());
        if (!info0 || !info1) continue;
        // Bullet keeps one manifold per pair of compound children, so its first point tells
        // which colliders it joins.
        const btManifoldPoint& first = m->getContactPoint(0);
        const ObjectInfo::Child* c0 = info0->child(first.m_index0);
        const ObjectInfo::Child* c1 = info1->child(first.m_index1);
        if (!c0 || !c1) continue;

        Seen s;
        s.pair.trigger = info0->trigger || info1->trigger;
        // Put the trigger (or else the lower handle) first, and turn the normal with it.
        bool swap;
        if (s.pair.trigger && info0->trigger != info1->trigger)
            swap = info1->trigger;
        else
            swap = c1->collider < c0->collider;
        s.pair.first = swap ? c1->collider : c0->collider;
        s.pair.second = swap ? c0->collider : c1->collider;

        const auto was = std::lower_bound(touching_.begin(), touching_.end(), s.pair);
        if (was != touching_.end() && *was == s.pair) {
            still_[std::size_t(was - touching_.begin())] = true;
            continue;
        }

        if (s.pair.trigger) {
            for (int j = 0; j < points && !s.starts; ++j)
                s.starts = m->getContactPoint(j).getDistance() < 0;
        } else {
            s.starts = true;
            const btVector3 point =
                0.5f * (first.getPositionWorldOnA() + first.getPositionWorldOnB());
            // Bullet's normal points from body 1 toward body 0.
            const btVector3 normal = swap ? -first.m_normalWorldOnB : first.m_normalWorldOnB;
            const Actor& a = swap ? *info1->actor : *info0->actor;
            const Actor& b = swap ? *info0->actor : *info1->actor;
            s.data.a = s.pair.first;
            s.data.b = s.pair.second;
            s.data.point = toGlm(point);
            s.data.normal = toGlm(normal);
            s.data.relativeVelocity =
                toGlm(stepStartVelocity(a, point) - stepStartVelocity(b, point));
        }
        seen_.push_back(s);
    }

    // Stable: among a pair's manifolds the first supplies the event's data.
    std::stable_sort(seen_.begin(), seen_.end(),
                     [](const Seen& x, const Seen& y) { return x.pair < y.pair; });

    Events& events = events_;
    events.clear();
    started_.clear();
    for (std::size_t i = 0; i < seen_.size();) {
        std::size_t end = i;
        const Seen* starter = nullptr;
        for (; end < seen_.size() && seen_[end].pair == seen_[i].pair; ++end)
            if (!starter && seen_[end].starts) starter = &seen_[end];
        const Pair& pair = seen_[i].pair;
        if (starter) {
            started_.push_back(pair);
            if (pair.trigger)
                events.triggerEnters.push_back({pair.first, pair.second});
            else
                events.collisionEnters.push_back(starter->data);
        }
        i = end;
    }

    // Pairs that were touching and are no longer, in order; the rest stay, with the new ones
    // merged in (both lists are sorted).
    now_.clear();
    for (std::size_t i = 0; i < touching_.size(); ++i) {
        if (still_[i])
            now_.push_back(touching_[i]);
        else
            reportExit(touching_[i], events);
    }
    const std::size_t kept = now_.size();
    now_.insert(now_.end(), started_.begin(), started_.end());
    std::inplace_merge(now_.begin(), now_.begin() + std::ptrdiff_t(kept), now_.end());
    touching_.swap(now_);
    return events;
}

void ContactTracker::reportExit(const Pair& pair, Events& events) {
    if (pair.trigger) {
        events.triggerExits.push_back({pair.first, pair.second});
    } else {
        CollisionEvent e;
        e.a = pair.first;
        e.b = pair.second;
        events.collisionExits.push_back(e);
    }
}

void ContactTracker::forget(ColliderId collider) {
    std::erase_if(touching_,
                  [&](const Pair& p) { return p.first == collider || p.second == collider; });
}

}  // namespace engine::physics_detail
