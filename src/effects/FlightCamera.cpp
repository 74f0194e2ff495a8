#include "effects/FlightCamera.h"

#include <algorithm>

#include "game/GameMode.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"

namespace tumbleseat {

engine::Vec3 FlightCamera::offsetFor(const engine::Vec3& travel, const engine::Quat& turn) {
    const engine::Vec3 local = glm::inverse(turn) * travel;
    return {local.x * kAcross, local.y * kAcross, local.z * kAlong};
}

void FlightCamera::describe(engine::Fields& f) {
    f.addGetter("offset", [this] { return engine::FieldValue(offset_); });
}

void FlightCamera::update() {
    if (!camera || !controller) return;
    engine::GameObject* flyer = controller->mode == kBottle && flying ? flying() : nullptr;
    if (flyer != followed_.get()) {
        // The view goes on from where it stands, so a new flyer never makes it jump.
        followed_ = flyer;
        if (flyer) takenAt_ = flyer->position();
        takenFrom_ = offset_;
    }
    engine::Vec3 target(0.0f);
    if (flyer) {
        target = takenFrom_ + offsetFor(flyer->position() - takenAt_, camera->object().rotation());
        const float length = glm::length(target);
        if (length > kReach) target *= kReach / length;
    }
    const float t = std::min(1.0f, kRate * world().clock().deltaTime());
    offset_ += (target - offset_) * t;
    if (!flyer && glm::length(offset_) < 1e-3f) offset_ = engine::Vec3(0.0f);
    // The camera's offset is shared with the other modes' pictures: touched only while this
    // one has something to show, and set back once.
    const bool moving = flyer || offset_ != engine::Vec3(0.0f);
    if (moving || moved_) camera->drawOffset = offset_;
    moved_ = moving;
}

}  // namespace tumbleseat
