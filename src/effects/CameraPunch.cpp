/*
 * Plays a short camera kick: punch rewinds the clock, and update advances it and scales kick by
 * strengthAt, then zeroes the offset once and goes idle at -1.
 */
#include "effects/CameraPunch.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/graphics/Camera.h"

namespace tumbleseat {

namespace {
constexpr float kAttack = 0.06f;
}  // namespace

float CameraPunch::strengthAt(float t) {
    if (t <= 0 || t >= kLength) return 0.0f;
    if (t < kAttack) {
        const float x = t / kAttack;
        return x * x * (3 - 2 * x);
    }
    // At 0.19 s, halfway through the decay, k is 0.5 and the strength 0.25.
    const float k = 1.0f - (t - kAttack) / (kLength - kAttack);
    return k * k;
}

void CameraPunch::punch() { t_ = 0; }

void CameraPunch::update() {
    if (t_ < 0 || !camera) return;
    t_ += world().clock().deltaTime();
    if (t_ >= kLength) {
        camera->drawOffset = engine::Vec3(0.0f);
        t_ = -1;
        return;
    }
    camera->drawOffset = kick * strengthAt(t_);
}

}  // namespace tumbleseat
