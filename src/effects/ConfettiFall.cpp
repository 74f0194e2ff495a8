/*
 * Drives the widgets under one group through a timed fall. start scatters and colours them, the
 * owner then has to call step with the elapsed time, and step calls stop when the time is up. A
 * negative time_ marks no fall, which makes step do nothing.
 */
#include "effects/ConfettiFall.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Widget.h"

namespace tumbleseat {

float ConfettiFall::nextRandom() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return float(seed_ >> 8) / float(1u << 24);
}

void ConfettiFall::start(engine::GameObject* pieces) {
    pieces_ = pieces;
    if (!pieces_) return;
    pieces_->setActive(true);
    time_ = 0;
    const engine::Color colours[] = {{1.0f, 0.82f, 0.22f, 1},
                                     {1.0f, 0.45f, 0.4f, 1},
                                     {0.4f, 0.75f, 1.0f, 1},
                                     {0.55f, 0.9f, 0.5f, 1},
                                     {0.85f, 0.55f, 1.0f, 1}};
    for (std::size_t i = 0; i < pieces_->childCount(); ++i) {
        engine::GameObject* piece = pieces_->child(i);
        if (auto* w = piece->getComponent<engine::Widget>())
            w->anchoredPosition = {(nextRandom() - 0.5f) * 1000.0f,
                                   style_.lowest + nextRandom() * style_.spread};
        if (auto* g = piece->getComponent<engine::ImageWidget>()) g->color = colours[i % 5];
    }
}

void ConfettiFall::step(float dt) {
    if (time_ < 0 || !pieces_) return;
    time_ += dt;
    for (std::size_t i = 0; i < pieces_->childCount(); ++i)
        if (auto* w = pieces_->child(i)->getComponent<engine::Widget>()) {
            // With the default style piece 0 falls 500 units a second and piece 6 falls 860; piece
            // 7 starts over at 500.
            w->anchoredPosition.y -= (style_.speed + style_.speedStep * float(i % 7)) * dt;
            // The index shifts each piece's phase, so neighbours do not sway together.
            w->anchoredPosition.x += 40.0f * std::sin(time_ * 5.0f + float(i)) * dt;
        }
    if (time_ > style_.seconds) stop();
}

void ConfettiFall::stop() {
    if (pieces_) pieces_->setActive(false);
    time_ = -1;
}

}  // namespace tumbleseat
