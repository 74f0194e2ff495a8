/*
 * Makes a chair that already stands in its final pose look as if it glides there from its touch
 * pose, squashed by a damped spring. land() stores the touch pose and starts the clock, update()
 * advances it, and both go through draw(), which reads the chair's current pose each time.
 * finish() restores an identity offset when the time is up or another landing begins.
 */
#include "effects/LandingSquash.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"

namespace tumbleseat {

namespace {
// How much shorter the chair is drawn at the touch; it widens by half as much.
constexpr float kSquashDepth = 0.22f;
}  // namespace

// Cubic ease-out: halfway through the glide, at 0.06 s, k is 0.5 and the chair has already come
// 0.875 of the way.
float LandingSquash::glideAt(float t) {
    const float x = std::clamp(t / kGlide, 0.0f, 1.0f);
    const float k = 1.0f - x;
    return 1.0f - k * k * k;
}

// One swing takes 0.24 s, so at 0.12 s the value is about -0.19, which offsetFor() draws as
// roughly 4% taller.
float LandingSquash::squashAt(float t) {
    if (t < 0 || t >= kSettle) return 0.0f;
    // A damped spring, faded to nothing at the end so that the last frame shows no jump.
    const float fade = 1.0f - t / kSettle;
    return std::exp(-t / 0.09f) * std::cos(t * 2.0f * 3.14159265f / 0.24f) * fade;
}

engine::Mat4 LandingSquash::offsetFor(const engine::Mat4& real, const engine::Vec3& at,
                                      const engine::Quat& turn, const engine::Vec3& scale,
                                      float squash) {
    const float down = kSquashDepth * squash;
    const engine::Mat4 shown =
        glm::translate(engine::Mat4(1.0f), at) * glm::mat4_cast(turn) *
        glm::scale(engine::Mat4(1.0f), scale) *
        glm::scale(engine::Mat4(1.0f), {1 + down / 2, 1 - down, 1 + down / 2});
    // Chosen so that real * offset equals shown; real must be invertible, so no axis of the chair
    // may have zero scale.
    return glm::inverse(real) * shown;
}

void LandingSquash::land(engine::GameObject& chair, const engine::Vec3& touchedAt,
                         const engine::Quat& touchedTurn) {
    // Must come before chair_ is replaced, or the previous chair would keep its last offset.
    finish();
    chair_ = chair;
    from_ = touchedAt;
    fromTurn_ = touchedTurn;
    t_ = 0;
    draw();
}

void LandingSquash::finish() {
    if (engine::GameObject* chair = chair_.get())
        if (auto* r = chair->getComponent<engine::MeshRenderer>())
            r->drawOffset = engine::Mat4(1.0f);
    chair_ = {};
    t_ = -1;
}

void LandingSquash::update() {
    if (t_ < 0) return;
    t_ += world().clock().deltaTime();
    draw();
}

void LandingSquash::draw() {
    engine::GameObject* chair = chair_.get();
    auto* r = chair ? chair->getComponent<engine::MeshRenderer>() : nullptr;
    if (!r || t_ >= kSettle) {
        finish();
        return;
    }
    const float g = glideAt(t_);
    r->drawOffset =
        offsetFor(chair->localToWorld(), glm::mix(from_, chair->position(), g),
                  glm::slerp(fromTurn_, chair->rotation(), g), chair->lossyScale(), squashAt(t_));
}

}  // namespace tumbleseat
