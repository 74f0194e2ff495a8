/*
 * Adds presentation components to a scene that already stands and hands each one pointers to the
 * objects it drives. buildFeel creates one shared object for effects that need no place of their
 * own, takes the camera from the controller's object and passes both to the builders. Where an
 * optional mode, widget or sensor is absent, the effect that depends on it is left out or left
 * unconnected. The components keep raw pointers, so what they point at has to live as long as they
 * do.
 */
#include "scene/look/Feel.h"

#include "bottle/BottlePaths.h"
#include "bottle/GateSensor.h"
#include "effects/CameraPunch.h"
#include "effects/CoinTicker.h"
#include "effects/ContactSound.h"
#include "effects/FlightCamera.h"
#include "effects/LandingSquash.h"
#include "effects/PointPopup.h"
#include "effects/RunFeedback.h"
#include "effects/SlowMotionLook.h"
#include "game/Main.h"
#include "game/ScreenPaths.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Camera.h"
#include "platform/sound/ClipSynth.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "play/InputControl.h"
#include "play/stack/StackMode.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::World;
using ui::at;

void buildLanding(World& w, InputControl& input, GameObject& feel, engine::Camera* camera) {
    GameObject* canvas = w.find("Canvas");
    // Leaves before anything is added, so without a stack mode or a canvas the cues stay as they
    // were.
    if (!input.stackMode || !canvas) return;
    LandingCues& cues = input.stackMode->landingCues;
    cues.squash = &feel.addComponent<LandingSquash>();
    auto& popup = feel.addComponent<PointPopup>();
    engine::Text& plus =
        ui::label(w, *canvas, "PointPopup", at(0.5f, 0.5f, 360, 190), "+1", 140, colours::kCoin);
    // The label starts hidden; the popup component receives the label's object, not its text, and
    // so can switch it on and off.
    plus.object().setActive(false);
    popup.label = &plus.object();
    cues.popup = &popup;
    auto& punch = feel.addComponent<CameraPunch>();
    punch.camera = camera;
    cues.punch = &punch;
}

// The count the indicator draws, over the count of record (which stays, undrawn, as child 1).
void buildCoinTicker(World& w, main& m) {
    GameObject* indicator = m.coinsIndicator;
    GameObject* count = indicator ? indicator->find(paths::kCoinCount) : nullptr;
    auto* record = count ? count->getComponent<engine::Text>() : nullptr;
    auto* place = count ? count->getComponent<engine::Widget>() : nullptr;
    // Both components are needed: the text supplies the value and style, the widget the layout to
    // copy. A missing indicator or count also ends here, since each lookup above passes null
    // along.
    if (!record || !place) return;
    engine::Text& shown =
        ui::label(w, *indicator, "ShownCount", {}, record->text, record->fontSize, record->color);
    // The label was made with a default place, so the record's layout is copied over it field by
    // field. That puts the drawn number exactly where the record is, however the indicator is laid
    // out.
    if (auto* widget = shown.object().getComponent<engine::Widget>()) {
        widget->anchorMin = place->anchorMin;
        widget->anchorMax = place->anchorMax;
        widget->pivot = place->pivot;
        widget->anchoredPosition = place->anchoredPosition;
        widget->sizeDelta = place->sizeDelta;
    }
    shown.alignment = record->alignment;
    auto& ticker = indicator->addComponent<CoinTicker>();
    ticker.count = record;
    ticker.shown = &shown;
    // Asked again on each call, so the ticker sees the present state. RunFeedback must already be
    // in the world at this point; otherwise the callback stays empty.
    if (auto* feedback = w.findComponent<RunFeedback>())
        ticker.coinInFlight = [feedback] { return feedback->coinInFlight(); };
}

void buildSlowMotionLook(World& w, main& m, engine::Camera* camera) {
    // Under the interface: a canvas of its own, drawn before the game's.
    GameObject& root = w.createObject("SlowMotionLook");
    root.addComponent<engine::Canvas>().sortOrder = -1;
    GameObject& overlay = ui::group(w, root, "Overlay", ui::fill());
    GameObject& tint = ui::panel(w, overlay, "Tint", ui::fill(), {0.45f, 0.62f, 1.0f, 0.14f});
    // This image covers the whole screen and would take the presses meant for the game; the
    // vignette below is switched off for the same reason.
    tint.getComponent<engine::ImageWidget>()->raycastTarget = false;
    // Darker toward the edges, most in the corners: one rounded rectangle that fades inward.
    GameObject& vignette =
        ui::panel(w, overlay, "Vignette", ui::fill(), {0.04f, 0.06f, 0.16f, 0.5f}, 320);
    auto* shade = vignette.getComponent<engine::ImageWidget>();
    shade->raycastTarget = false;
    shade->fadeInward = 300;
    overlay.setActive(false);
    // The component sits on the root and not on the overlay, so hiding the overlay does not
    // deactivate the component that controls it.
    auto& look = root.addComponent<SlowMotionLook>();
    look.controller = &m;
    look.camera = camera;
    look.overlay = &overlay;
}

void buildFlightCamera(GameObject& feel, InputControl& input, main& m, engine::Camera* camera) {
    auto& follow = feel.addComponent<FlightCamera>();
    follow.controller = &m;
    follow.camera = camera;
    GateSensor* gate = m.gateSensorRef;
    // Without a gate sensor the camera component still exists, but its target callback is left
    // empty.
    if (!gate) return;
    follow.flying = [gate, &input]() -> GameObject* {
        // A chair that is no longer kinematic has been released to physics, so it is followed
        // ahead of the bottle. While it is still kinematic the bottle is considered, and null
        // means there is nothing to follow.
        if (gate->dabbingChair && !gate->dabbingChair->isKinematic())
            return &gate->dabbingChair->object();
        // Thrown, until the next attempt is set up.
        if (!input.touchAllowed && gate->bottle) return gate->bottle;
        return nullptr;
    };
}

void buildKnocks(InputControl& input, main& m, GameObject& feel) {
    // One source serves every contact sound set up below.
    auto& source = feel.addComponent<engine::AudioSource>();
    const engine::ClipSynth synth;
    // The synth is captured by value because a deferred clip may be made after this function has
    // returned.
    const auto knock = engine::AudioClip::deferred("knock", 1, [synth] { return synth.knock(); });
    const auto bonk = engine::AudioClip::deferred("bonk", 1, [synth] { return synth.bonk(); });
    // A knock a landing, not a rattle: the slower touches of a chair settling stay quiet.
    auto on = [&](GameObject* o, const engine::AudioClipPtr& clip, float minSpeed, float spacing) {
        // The lookups below may find no such child; that object then simply gets no sound.
        if (!o) return;
        auto& s = o->addComponent<ContactSound>();
        s.controller = &m;
        s.source = &source;
        s.clip = clip;
        s.minSpeed = minSpeed;
        s.spacing = spacing;
    };
    if (input.bottleModeGroup)
        on(input.bottleModeGroup->find(paths::kCatapultButton), knock, 0.5f, 0.25f);
    if (input.bounceGroup) {
        on(input.bounceGroup->find("Pad"), bonk, 1.2f, 0.2f);
        on(input.bounceGroup->find("Target"), knock, 1.5f, 0.3f);
    }
}

}  // namespace

void buildFeel(World& w, InputControl& input, main& m) {
    GameObject& feel = w.createObject("Feel");
    auto* camera = m.object().getComponent<engine::Camera>();
    buildLanding(w, input, feel, camera);
    buildCoinTicker(w, m);
    buildSlowMotionLook(w, m, camera);
    buildFlightCamera(feel, input, m, camera);
    buildKnocks(input, m, feel);
}

}  // namespace tumbleseat
