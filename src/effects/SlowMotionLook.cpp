#include "effects/SlowMotionLook.h"

#include <algorithm>
#include <cmath>

#include "game/GameMode.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Graphic.h"

namespace tumbleseat {

namespace {
// The look comes in and goes in about a sixth of a second of real time: the game's own
// clock runs five times slower when it matters.
constexpr float kEaseRate = 12.0f;
}  // namespace

float SlowMotionLook::amountFor(float timeScale) {
    return std::clamp((1.0f - timeScale) / 0.8f, 0.0f, 1.0f);
}

void SlowMotionLook::describe(engine::Fields& f) {
    f.addGetter("amount", [this] { return engine::FieldValue(double(amount_)); });
}

void SlowMotionLook::start() {
    pieces_.clear();
    if (!overlay) return;
    overlay->visit([&](engine::GameObject& o) {
        for (auto* g : o.getComponents<engine::Graphic>()) pieces_.push_back({g, g->color.a});
    });
    apply();
}

void SlowMotionLook::update() {
    const double now = world().clock().unscaledTime();
    const float dt = lastUnscaled_ < 0 ? 0.0f : float(now - lastUnscaled_);
    lastUnscaled_ = now;
    const bool bounce = controller && controller->mode == kBounce;
    const float target = bounce ? amountFor(world().clock().timeScale()) : 0.0f;
    amount_ += (target - amount_) * std::min(1.0f, dt * kEaseRate);
    if (std::abs(target - amount_) < 1e-3f) amount_ = target;
    apply();
}

void SlowMotionLook::apply() {
    const bool show = amount_ > 0;
    if (show) {
        for (const Piece& p : pieces_) p.graphic->color.a = p.alpha * amount_;
        if (camera) camera->drawZoom = 1.0f + kZoom * amount_;
    } else if (shown_) {
        // Once, as the look ends: the camera is shared with the other modes' pictures.
        if (camera) camera->drawZoom = 1.0f;
    }
    if (overlay && overlay->activeSelf() != show) overlay->setActive(show);
    shown_ = show;
}

}  // namespace tumbleseat
