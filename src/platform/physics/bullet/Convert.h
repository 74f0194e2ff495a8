#pragma once
#include <btBulletDynamicsCommon.h>

#include <cassert>
#include <cmath>

#include "platform/physics/PhysicsTypes.h"

namespace engine::physics_detail {

inline btVector3 toBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion toBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }

inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline Pose toPose(const btTransform& t) {
    return Pose{toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

inline bool finite(float f) { return std::isfinite(f); }
inline bool finite(const glm::vec3& v) { return finite(v.x) && finite(v.y) && finite(v.z); }
inline bool finite(const glm::quat& q) {
    return finite(q.x) && finite(q.y) && finite(q.z) && finite(q.w);
}
inline bool finite(const Pose& p) { return finite(p.position) && finite(p.rotation); }

/// A non-finite number reaching the physics is a bug upstream: stop where it enters.
#define TS_PHYSICS_ASSERT_FINITE(x) \
    assert(::engine::physics_detail::finite(x) && "non-finite physics input")

/// A rotation the caller built by hand may drift from unit length; Bullet expects unit.
inline glm::quat normalized(const glm::quat& q) {
    float len = glm::length(q);
    return len > 1e-6f ? q / len : glm::quat(1, 0, 0, 0);
}

}  // namespace engine::physics_detail
