// Ray casts.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cstdio>

#include "platform/physics/bullet/BulletServer.h"
#include "platform/physics/bullet/Convert.h"

namespace engine::physics_detail {

namespace {

/// Longest ray Bullet is asked to trace, m: an infinite distance means "everything in reach".
constexpr float kMaxRayDistance = 1.0e4f;

/// Collects every hit. Bullet's all-hits callback neither filters by layer nor tells which
/// compound child was hit; this one does both.
class AllHits : public btCollisionWorld::RayResultCallback {
public:
    explicit AllHits(std::uint32_t layerMask) : layerMask_(layerMask) {
        // Selects Bullet's GJK convex cast for convex shapes in place of its default subsimplex
        // cast.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    struct Hit {
        ColliderId collider;
        // Position along the clamped ray, from 0 at its start to 1 at its end; raycastAll turns it
        // into metres.
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;

    // Replaces the base class's group and mask test, so layers are left to addSingleResult, which
    // knows the child. Objects without a user pointer are dropped here.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object && object->getUserPointer();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const auto* info = static_cast<const ObjectInfo*>(r.m_collisionObject->getUserPointer());
        // Compound children report their index through the triangle index.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ObjectInfo::Child* c = info ? info->child(child) : nullptr;
        // The shift needs a layer of 0..31. Layer 3 tests bit 8, so a mask of 8 or 12 keeps the
        // hit and a mask of 4 drops it.
        if (c && (layerMask_ & (1u << c->layer))) {
            // A normal is a direction, so a local one takes only the object's rotation, not its
            // translation.
            const btVector3 normal =
                normalInWorldSpace
                    ? r.m_hitNormalLocal
                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hits.push_back({c->collider, r.m_hitFraction, normal});
            m_collisionObject = r.m_collisionObject;
        }
        // Keep the full ray length so that every object along it is reported.
        return m_closestHitFraction;
    }

private:
    std::uint32_t layerMask_;
};

}  // namespace

std::vector<RayHit> BulletServer::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance, std::uint32_t layerMask) const {
    TS_PHYSICS_ASSERT_FINITE(origin);
    TS_PHYSICS_ASSERT_FINITE(direction);
    assert(maxDistance == maxDistance && "non-finite physics input");
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length is refused too, before the division
    // below.
    if (!(length > 1e-12f)) {
        std::fprintf(stderr, "physics: raycastAll: zero direction\n");
        return {};
    }
    if (!(maxDistance > 0)) return {};
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const glm::vec3 dir = direction / length;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * distance);

    AllHits collector(layerMask);
    world_->rayTest(from, to, collector);

    std::vector<RayHit> out;
    out.reserve(collector.hits.size());
    for (const AllHits::Hit& h : collector.hits) {
        RayHit hit;
        hit.collider = h.collider;
        // Fractions refer to the clamped length: with an infinite maxDistance the ray is 10000 m
        // long, and a fraction of 0.25 gives 2500 m. Multiplying by maxDistance would give
        // infinity.
        hit.distance = h.fraction * distance;
        hit.point = origin + dir * hit.distance;
        const float n = h.normal.length();
        // A zero normal cannot be normalised; the hit then faces straight back along the ray.
        hit.normal = n > 0 ? toGlm(h.normal / n) : -dir;
        out.push_back(hit);
    }
    // Bullet reports hits in traversal order, not by distance. Equal distances fall back to the
    // collider handle, which keeps the order of ties repeatable.
    std::sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider < b.collider;
    });
    return out;
}

}  // namespace engine::physics_detail
