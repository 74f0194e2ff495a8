/*
 * Animates coin widgets from one place on the screen to another. onFreeCoins fixes both ends,
 * draws a random way out for each coin and runs update once to place them; later updates move each
 * coin outward and then to the goal. time_ is the switch: below zero update does nothing, and it
 * goes back there once the coins are in.
 */
#include "effects/CoinBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/graphics/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

namespace tumbleseat {

namespace {

void placeAt(engine::GameObject& o, engine::Vec2 at, float scale) {
    if (auto* w = o.getComponent<engine::Widget>()) {
        w->anchorMin = at;
        w->anchorMax = at;
        w->anchoredPosition = {0, 0};
    }
    o.setLocalScale({scale, scale, 1});
}

}  // namespace

engine::Vec2 CoinBurst::centreOf(const engine::GameObject* o) const {
    const auto* w = o ? o->getComponent<engine::Widget>() : nullptr;
    const engine::Display& display = engine::uiDisplay(world());
    if (!w || display.width <= 0 || display.height <= 0) return {0.5f, 0.5f};
    const engine::Vec2 c = w->screenRect(display).center();
    // Pixels down the screen become fractions up it: (250, 500) on a 1000 by 2000 display gives
    // (0.25, 0.75).
    return {c.x / float(display.width), 1.0f - c.y / float(display.height)};
}

// The burst's own chance: the game's random numbers stay the game's.
float CoinBurst::nextRandom() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return float(seed_ >> 8) / float(1u << 24);
}

void CoinBurst::onFreeCoins() {
    if (!coins) return;
    from_ = centreOf(from);
    to_ = centreOf(to);
    time_ = 0;
    coins->setActive(true);
    out_.clear();
    for (std::size_t i = 0; i < coins->childCount(); ++i) {
        // Each coin gets its own slice of the circle and a random place within the first 60% of
        // it, so neighbours keep a gap between them.
        const float angle =
            6.2831853f * (float(i) + nextRandom() * 0.6f) / float(coins->childCount());
        const float reach = 0.08f + 0.05f * nextRandom();
        out_.push_back({std::cos(angle) * reach, std::sin(angle) * reach});
    }
    update();
}

void CoinBurst::update() {
    if (time_ < 0 || !coins) return;
    time_ += float(world().clock().deltaTime());
    const float total = kBurst + kFlight;
    for (std::size_t i = 0; i < coins->childCount() && i < out_.size(); ++i) {
        engine::GameObject& coin = *coins->child(i);
        const engine::Vec2 out = out_[i];
        // Staggered, so that they arrive one after the other.
        const float t = std::max(0.0f, time_ - 0.04f * float(i));
        engine::Vec2 at;
        float scale = 1;
        if (t < kBurst) {
            const float k = t / kBurst;
            at = from_ + out * (1 - (1 - k) * (1 - k));
            scale = 0.6f + 0.6f * k;
        } else {
            const float k = std::min((t - kBurst) / kFlight, 1.0f);
            at = glm::mix(from_ + out, to_, k * k);
            scale = 1.2f - 0.5f * k;
        }
        placeAt(coin, at, scale);
        coin.setActive(t < total);
    }
    // The last of 10 coins starts 0.36 s late and lands at 1.26 s; the group is hidden after 1.3
    // s.
    if (time_ > total + 0.04f * float(coins->childCount())) {
        coins->setActive(false);
        time_ = -1;
    }
}

}  // namespace tumbleseat
