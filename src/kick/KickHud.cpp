/*
 * Shows the kick's aim and power on the interface by reading the manager afresh on each update. An
 * update first runs down the linger time, then compares actionID with the last one seen to play
 * tap sounds and restart that time, and only then places the arrow and fills the meter. The order
 * matters, because meterShown reads the linger time that the tap detection may just have set.
 */
#include "kick/KickHud.h"

#include <algorithm>
#include <cmath>

#include "game/Main.h"
#include "kick/KickModeManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace tumbleseat {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

void anchorAt(GameObject& o, Vec2 fraction, Vec2 offset = Vec2(0.0f)) {
    if (auto* w = o.getComponent<engine::Widget>()) {
        w->anchorMin = fraction;
        w->anchorMax = fraction;
        w->anchoredPosition = offset;
    }
}

}  // namespace

// Projects the arrow's origin and a point 0.5 further along it, and takes the direction between
// the two on the screen, so perspective is included.
std::optional<Vec2> KickHud::aimOnScreen(const engine::Display& display) const {
    GameObject* live = kick ? kick->liveArrow() : nullptr;
    GameObject* cam = engine::findMainCamera(world());
    const auto* lens = cam ? cam->getComponent<engine::Camera>() : nullptr;
    if (!live || !lens) return std::nullopt;
    // The scene's arrow points along its local +y; its pitch is the aim.
    const Vec3 from = live->position();
    const Vec3 along = live->rotation() * Vec3(0, 1, 0);
    const Vec3 a = lens->worldToScreenPoint(from, display);
    const Vec3 b = lens->worldToScreenPoint(from + along * 0.5f, display);
    if (a.z <= 0 || b.z <= 0) return std::nullopt;
    const Vec2 d(b.x - a.x, a.y - b.y);  // screen y runs down
    const float length = glm::length(d);
    // An arrow pointing straight at the camera or away from it projects to a single point and has
    // no direction. The negated test also turns away a NaN length.
    if (!(length > 1e-4f)) return std::nullopt;
    return d / length;
}

int KickHud::litBars() const {
    int lit = 0;
    for (int bar = kFirstBar; bar <= kLastBar; ++bar)
        if (GameObject* b = kick ? kick->liveBar(bar) : nullptr; b && b->activeSelf()) ++lit;
    return lit;
}

bool KickHud::arrowShown() const {
    if (!kick || !kick->enabled() || !kick->mainRef || kick->mainRef->state != kInRun) return false;
    GameObject* live = kick->liveArrow();
    return live && live->activeInHierarchy() && kick->actionID >= 0;
}

bool KickHud::meterShown() const {
    if (!kick || !kick->enabled() || !kick->mainRef || kick->mainRef->state != kInRun) return false;
    return kick->waitForce || lingering_ > 0;
}

void KickHud::play(const engine::AudioClipPtr& clip) const {
    const main* m = kick ? kick->mainRef : nullptr;
    if (m && m->soundOn && m->oneShotSource && clip) m->oneShotSource->playOneShot(clip);
}

// The taps are seen by the states they lead to: aiming to the chair's meter, and each meter
// to its flight.
void KickHud::playTapSounds() {
    const int now = kick ? kick->actionID : -1;
    // Only these exact steps sound. A retry takes actionID back, from 2 to 0 or from 3 to 2, and
    // so stays silent.
    if (now != lastActionID_) {
        if (lastActionID_ == 0 && now == 1) play(aimTapSound);
        if ((lastActionID_ == 1 && now == 2) || (lastActionID_ == 2 && now == 3)) {
            play(powerTapSound);
            lingering_ = kMeterLinger;
        }
        lastActionID_ = now;
    }
}

void KickHud::placeArrow(const engine::Display& display) {
    std::optional<Vec2> aim;
    if (arrowShown()) aim = aimOnScreen(display);
    GameObject* cam = engine::findMainCamera(world());
    const auto* lens = cam ? cam->getComponent<engine::Camera>() : nullptr;
    GameObject* live = kick ? kick->liveArrow() : nullptr;
    if (!arrow) return;
    if (!aim || !lens || !live) {
        arrow->setActive(false);
        return;
    }
    const Vec3 at = lens->worldToScreenPoint(live->position(), display);
    // Anchors count up from the bottom while screen y runs down: y 270 on a display 1080 high
    // gives 0.75.
    anchorAt(*arrow, {at.x / float(display.width), 1.0f - at.y / float(display.height)});
    // The aim turned a quarter to the left: an aim of (0, 1) gives (-1, 0), so a positive side
    // puts a dot left of the shaft.
    const Vec2 across(-aim->y, aim->x);
    for (std::size_t i = 0; i < arrowDots.size() && i < dotPlaces.size(); ++i)
        if (arrowDots[i])
            anchorAt(*arrowDots[i], {0.5f, 0.5f},
                     *aim * dotPlaces[i].along + across * dotPlaces[i].side);
    arrow->setActive(true);
}

void KickHud::fillMeter() {
    const bool shown = meterShown();
    if (meter) meter->setActive(shown);
    if (!shown) return;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Segment 0 shows bar 2, segment 20 bar 22. A null kick has already been ruled out by
        // meterShown.
        GameObject* bar = kick->liveBar(kFirstBar + int(i));
        if (!segments[i]) continue;
        const bool lit = bar && bar->activeSelf();
        segments[i]->color = lit && i < litColours.size() ? litColours[i] : unlitColour;
    }
    // The boss lands on the chair with the chair's power or one bar either side of it. The
    // meter lingering after its tap is still the one that was chosen.
    if (kick->waitForce) bossMeter_ = kick->actionID == 2;
    const bool boss = bossMeter_;
    if (matchBand) {
        const int count = int(segments.size());
        // Clamped so that the band stays on the meter. With 21 segments, a chair magnitude of 10
        // gives segments 7 to 9 and anchors 7/21 to 10/21; a magnitude of 23 leaves only the last
        // segment.
        const int first = std::clamp(kick->chairMagnitude - 1, kFirstBar, kLastBar) - kFirstBar;
        const int last = std::clamp(kick->chairMagnitude + 1, kFirstBar, kLastBar) - kFirstBar;
        if (auto* w = matchBand->getComponent<engine::Widget>(); w && count > 0) {
            w->anchorMin.x = float(first) / float(count);
            w->anchorMax.x = float(last + 1) / float(count);
        }
        matchBand->setActive(boss);
    }
    if (caption) caption->text = boss ? "JUMP" : "POWER";
}

void KickHud::update() {
    const float dt = float(world().clock().deltaTime());
    // Runs down before the taps are looked at, so a tap seen in this update still gets its full
    // 0.7 seconds.
    lingering_ = std::max(0.0f, lingering_ - dt);
    playTapSounds();
    if (!kick) return;
    placeArrow(engine::uiDisplay(world()));
    fillMeter();
}

}  // namespace tumbleseat
