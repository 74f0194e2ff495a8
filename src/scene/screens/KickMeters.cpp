// The kick mode's aim arrow and power meter on the interface.
#include <cmath>

#include "game/Main.h"
#include "kick/KickHud.h"
#include "kick/KickModeManager.h"
#include "platform/core/World.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "scene/SceneAssets.h"
#include "scene/UiKit.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using ui::at;

const Color kTail{1.0f, 1.0f, 1.0f, 1};
const Color kHead{1.0f, 0.55f, 0.15f, 1};
const Color kDotEdge{0.1f, 0.1f, 0.2f, 0.85f};

// Interface pieces never take the pointer: the kick's taps land anywhere on the screen.
GameObject& piece(World& w, GameObject& parent, const char* name, const ui::Place& p, Color c,
                  float radius) {
    GameObject& o = ui::panel(w, parent, name, p, c, radius);
    o.getComponent<engine::ImageWidget>()->raycastTarget = false;
    return o;
}

// A round dot with a dark rim, so that it reads over the sky and the water alike.
GameObject& dot(World& w, GameObject& parent, float size, Color c) {
    GameObject& rim =
        piece(w, parent, "Dot", at(0.5f, 0.5f, size + 12, size + 12), kDotEdge, (size + 12) / 2);
    piece(w, rim, "Light", at(0.5f, 0.5f, size, size), c, size / 2);
    return rim;
}

void buildArrow(World& w, GameObject& canvas, KickHud& hud) {
    GameObject& arrow = ui::group(w, canvas, "KickAim", at(0.5f, 0.5f, 10, 10));
    // The shaft starts clear of the chair and warms and thickens toward the head.
    constexpr int kShaft = 7;
    constexpr float kStart = 110, kStep = 36;
    for (int i = 0; i < kShaft; ++i) {
        const float t = float(i) / float(kShaft);
        hud.arrowDots.push_back(&dot(w, arrow, 28.0f + 4.0f * float(i), glm::mix(kTail, kHead, t)));
        hud.dotPlaces.push_back({kStart + kStep * float(i), 0});
    }
    const float tip = kStart + kStep * float(kShaft) + 10;
    // The head: two arms sweeping back from the tip, drawn under it.
    const float spread = 0.7f;  // radians either side of the shaft
    for (float side : {1.0f, -1.0f})
        for (float back : {120.0f, 82.0f, 44.0f}) {
            hud.arrowDots.push_back(&dot(w, arrow, 54.0f - back * 0.15f, kHead));
            hud.dotPlaces.push_back(
                {tip - back * std::cos(spread), side * back * std::sin(spread)});
        }
    hud.arrowDots.push_back(&dot(w, arrow, 60, kHead));
    hud.dotPlaces.push_back({tip, 0});
    arrow.setActive(false);
    hud.arrow = &arrow;
}

void buildMeter(World& w, GameObject& canvas, KickHud& hud) {
    GameObject& meter =
        piece(w, canvas, "KickPower", at(0.5f, 0.165f, 960, 190), {0.08f, 0.09f, 0.16f, 0.6f}, 40);
    hud.caption = &ui::label(w, meter, "Caption", at(0.5f, 0.82f, 600, 60), "POWER", 50);
    GameObject& strip = ui::group(w, meter, "Bars", at(0.5f, 0.38f, 900, 100));
    constexpr int kBars = KickHud::kLastBar - KickHud::kFirstBar + 1;
    // Behind the bars, so that the bars that match the chair's kick stand framed in white.
    GameObject& band =
        piece(w, strip, "Match", ui::spanning(0, 1, 0.5f, 118), {1, 1, 1, 0.95f}, 12);
    band.setActive(false);
    hud.matchBand = &band;
    const Color green{0.30f, 0.85f, 0.35f, 1}, yellow{1.0f, 0.85f, 0.20f, 1},
        red{0.95f, 0.25f, 0.20f, 1};
    for (int i = 0; i < kBars; ++i) {
        const float t = float(i) / float(kBars - 1);
        hud.litColours.push_back(t < 0.5f ? glm::mix(green, yellow, t * 2)
                                          : glm::mix(yellow, red, t * 2 - 1));
        // Taller to the right: more power.
        const float height = 44.0f + 50.0f * t;
        ui::Place p = ui::spanning(float(i) / kBars, float(i + 1) / kBars, 0.5f, height);
        p.size.x = -8;                        // a gap between bars
        p.position.y = (height - 94.0f) / 2;  // standing on one base line
        GameObject& bar = piece(w, strip, "Bar", p, hud.unlitColour, 6);
        hud.segments.push_back(bar.getComponent<engine::ImageWidget>());
    }
    meter.setActive(false);
    hud.meter = &meter;
}

}  // namespace

KickHud& buildKickMeters(World& w, GameObject& canvas, main& m, const SceneAssets& assets) {
    GameObject& root = ui::group(w, canvas, "KickMeters", ui::fill());
    auto& hud = root.addComponent<KickHud>();
    // The kick manager sits on the camera beside the controller.
    hud.kick = m.object().getComponent<KickModeManager>();
    buildArrow(w, root, hud);
    buildMeter(w, root, hud);
    hud.aimTapSound = assets.aimTap;
    hud.powerTapSound = assets.powerTap;
    return hud;
}

}  // namespace tumbleseat
