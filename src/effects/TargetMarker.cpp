/*
 * Each update projects the mode's landing target to the screen and pins the disc and arrow there
 * through their anchors, or hides both when a check fails. Listener callbacks act only through
 * `taught_`; the rest is worked out afresh every frame, so a change of mode or target needs no
 * call here.
 */
#include "effects/TargetMarker.h"

#include <cmath>

#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

namespace tumbleseat {

namespace {

void placeAt(engine::GameObject* o, engine::Vec2 fraction, engine::Vec2 offset) {
    if (auto* w = o ? o->getComponent<engine::Widget>() : nullptr) {
        w->anchorMin = fraction;
        w->anchorMax = fraction;
        w->anchoredPosition = offset;
    }
}

}  // namespace

void TargetMarker::show(bool on) {
    shown_ = on;
    if (disc) disc->setActive(on);
    if (arrow) arrow->setActive(on);
}

void TargetMarker::update() {
    ModeRules* rules = controller ? controller->currentRules() : nullptr;
    engine::GameObject* target = rules ? rules->landingTarget() : nullptr;
    const bool teaching =
        controller && controller->state != kGameOver && !taught_ && controller->currentScore == 0;
    engine::GameObject* camObject = engine::findMainCamera(world());
    const auto* cam = camObject ? camObject->getComponent<engine::Camera>() : nullptr;
    const engine::Display& display = engine::uiDisplay(world());
    if (!teaching || !target || !target->activeInHierarchy() || !cam || display.width <= 0 ||
        display.height <= 0) {
        show(false);
        return;
    }
    const engine::Vec3 p =
        cam->worldToScreenPoint(target->position() + engine::Vec3(0, lift, 0), display);
    // Anchors count y upwards, hence the flip: y 200 on a display 800 high becomes 0.75.
    const engine::Vec2 f{p.x / float(display.width), 1.0f - p.y / float(display.height)};
    // A point behind the camera can still project inside the screen, so depth is tested as well.
    if (p.z <= 0 || f.x < 0 || f.x > 1 || f.y < 0 || f.y > 1) {
        show(false);
        return;
    }
    show(true);
    // Real time: the bounce mode's slow motion does not slow the hint.
    const float t = float(world().clock().unscaledTime());
    const float pulse = 1.0f + 0.12f * std::sin(t * 4.0f);
    placeAt(disc, f, {0, 0});
    if (disc) disc->setLocalScale({pulse, pulse * 0.55f, 1});
    // The arrow bobs between 81 and 109 units above the disc's centre.
    placeAt(arrow, f, {0, 95.0f + 14.0f * std::sin(t * 5.0f)});
}

}  // namespace tumbleseat
