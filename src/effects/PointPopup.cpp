/*
 * Projects a world point to the screen once, in show(), then animates a single shared label from
 * there. update() advances the clock and place() applies scale, rise and opacity until kLife hides
 * the label. Since the start is kept as screen fractions, later camera movement does not shift it,
 * and a new show() restarts the label from the beginning.
 */
#include "effects/PointPopup.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace tumbleseat {

namespace {
// How far it floats, as a fraction of the screen's height.
constexpr float kRise = 0.07f;
}  // namespace

float PointPopup::scaleAt(float t) {
    if (t < 0) return 0.0f;
    // Out from nothing past full size, then back to it.
    if (t < 0.1f) return 1.3f * (t / 0.1f);
    if (t < 0.22f) return 1.3f - 0.3f * ((t - 0.1f) / 0.12f);
    return 1.0f;
}

// Fully opaque until 0.5 s, then linear to nothing: at 0.65 s it is 0.5.
float PointPopup::alphaAt(float t) {
    if (t < 0 || t >= kLife) return 0.0f;
    return std::clamp((kLife - t) / 0.3f, 0.0f, 1.0f);
}

void PointPopup::show(const engine::Vec3& worldPoint, const std::string& text) {
    if (!label) return;
    engine::GameObject* camObject = engine::findMainCamera(world());
    const auto* cam = camObject ? camObject->getComponent<engine::Camera>() : nullptr;
    const engine::Display& display = engine::uiDisplay(world());
    if (!cam || display.width <= 0 || display.height <= 0) return;
    const engine::Vec3 p = cam->worldToScreenPoint(worldPoint, display);
    // Screen y runs downwards and anchors upwards, hence the flip. The upper limit of 0.85 leaves
    // room for the rise of 0.07, so the label ends at 0.92 at most.
    from_ = {std::clamp(p.x / float(display.width), 0.08f, 0.92f),
             std::clamp(1.0f - p.y / float(display.height), 0.08f, 0.85f)};
    if (auto* t = label->getComponent<engine::Text>()) t->text = text;
    label->setActive(true);
    t_ = 0;
    place();
}

void PointPopup::place() {
    const float s = scaleAt(t_);
    label->setLocalScale({s, s, 1});
    // Rises fast and slows down: at half of kLife it has covered three quarters of kRise.
    const float rise = kRise * (1.0f - (1.0f - t_ / kLife) * (1.0f - t_ / kLife));
    if (auto* w = label->getComponent<engine::Widget>()) {
        w->anchorMin = w->anchorMax = from_ + engine::Vec2(0, rise);
        w->anchoredPosition = {0, 0};
    }
    if (auto* t = label->getComponent<engine::Text>()) {
        const float a = alphaAt(t_);
        t->color.a = a;
        t->outlineColor.a = 0.85f * a;
    }
}

void PointPopup::update() {
    if (t_ < 0 || !label) return;
    t_ += world().clock().deltaTime();
    if (t_ >= kLife) {
        label->setActive(false);
        t_ = -1;
        return;
    }
    place();
}

}  // namespace tumbleseat
