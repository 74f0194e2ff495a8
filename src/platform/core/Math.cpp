#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat eulerToQuat(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod of a value a hair below 0 can round up to exactly 360
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vec3 quatToEuler(const Quat& rotation) {
    // With M = Ry * Rx * Rz: M[1][2] = -sin x, (M02, M22) = cos x (sin y, cos y),
    // (M10, M11) = cos x (sin z, cos z). glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // gimbal lock: y and z turn about the same axis, so fold everything into y
        z = 0.0f;
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

float lerpClamped(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}

Vec3 lerpClamped(const Vec3& from, const Vec3& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}

}  // namespace engine
