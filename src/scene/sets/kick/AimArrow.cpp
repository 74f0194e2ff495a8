// The aim arrow with its magnitude meter, the coin marker over a landed chair, and the target
// marker over the platform to reach.
#include <algorithm>
#include <memory>

#include "kick/KickPaths.h"
#include "kick/KickTarget.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/graphics/MeshRenderer.h"
#include "scene/Palette.h"
#include "scene/sets/kick/KickPieces.h"
#include "scene/sets/kick/KickTuning.h"

namespace tumbleseat {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshKind;
using engine::Vec3;
using engine::World;

// The meter's bars climb the arrow (its local +y) from green through yellow to red, each a
// little wider than the one before, so that how far it has filled reads at a glance.
constexpr float kBarStep = 0.12f;

Color barColour(int i) {
    const float t = float(i) / float(paths::kBarCount - 1);
    const Color green{0.30f, 0.85f, 0.35f, 1}, yellow{1.0f, 0.85f, 0.20f, 1},
        red{0.95f, 0.25f, 0.20f, 1};
    return t < 0.5f ? glm::mix(green, yellow, t * 2) : glm::mix(yellow, red, t * 2 - 1);
}

GameObject& box(World& w, GameObject& parent, const char* name, Vec3 at, Vec3 size, Color c) {
    GameObject& o = w.createObject(name, &parent);
    o.setLocalPosition(at);
    o.setLocalScale(size);
    // High over the sea, the arrow's shadow would be a stray line on the water.
    o.addComponent<engine::MeshRenderer>(MeshKind::Box, engine::makeMaterial(name, c)).castsShadow =
        false;
    return o;
}

void buildBars(World& w, GameObject& arrow, bool marker) {
    GameObject& bars = w.createObject("Bars", &arrow);
    bars.setLocalPosition({0, 0.72f, 0});
    for (int i = 0; i < paths::kBarCount; ++i) {
        const float width = 0.24f + 0.02f * float(i);
        // The marker shows one bar, white, so it reads apart from the live meter.
        GameObject& bar = box(w, bars, "Bar", {0, float(i) * kBarStep, 0},
                              {0.08f, kBarStep * 0.8f, marker ? width + 0.1f : width},
                              marker ? Color(1, 1, 1, 1) : barColour(i));
        bar.setActive(!marker && i < 2);
    }
    // A dark rail under the bars shows how far the meter can fill.
    const float length = float(paths::kBarCount) * kBarStep;
    box(w, bars, "Rail", {0.03f, length / 2 - kBarStep / 2, 0}, {0.04f, length, 0.08f},
        marker ? Color(1, 1, 1, 0.6f) : Color(0.15f, 0.16f, 0.25f, 1));
    if (!marker) {
        GameObject& head = box(w, bars, "Head", {0, length + 0.05f, 0}, {0.06f, 0.3f, 0.3f},
                               Color(0.15f, 0.16f, 0.25f, 1));
        head.setLocalEulerAngles({45, 0, 0});
    }
}

engine::AnimatorControllerRef swing() {
    auto clip = std::make_shared<engine::AnimationClip>(tuning::kArrowSwingSeconds, true);
    const float half = tuning::kArrowSwingSeconds / 2;
    clip->eulerRotation(paths::kLiveArrow,
                        {{0.0f, Vec3(tuning::kArrowLowPitch, 0, 0)},
                         {half, Vec3(tuning::kArrowHighPitch, 0, 0)},
                         {tuning::kArrowSwingSeconds, Vec3(tuning::kArrowLowPitch, 0, 0)}});
    engine::AnimatorControllerBuilder b;
    b.state("swing", clip);
    return b.build();
}

engine::AnimatorControllerRef coinSpin() {
    auto clip = std::make_shared<engine::AnimationClip>(2.0f, true);
    clip->eulerRotation("",
                        {{0.0f, Vec3(0, 0, 0)}, {1.0f, Vec3(0, 180, 0)}, {2.0f, Vec3(0, 359, 0)}});
    engine::AnimatorControllerBuilder b;
    b.state("spin", clip);
    return b.build();
}

// A flat disc of the given radius, a little above the platform's top so it never flickers
// into it.
void disc(World& w, GameObject& parent, const char* name, float radius, float lift, Color c) {
    GameObject& o = w.createObject(name, &parent);
    o.setLocalPosition({0, lift, 0});
    o.setLocalScale({radius * 2, 0.005f, radius * 2});
    auto& r =
        o.addComponent<engine::MeshRenderer>(MeshKind::Cylinder, engine::makeMaterial(name, c));
    r.castsShadow = false;
}

}  // namespace

GameObject& buildAimArrow(World& w, GameObject& kickGroup) {
    GameObject& arrow = w.createObject("Arrow", &kickGroup);
    arrow.setLocalPosition({0, 0.79f, -2.75f});
    GameObject& live = w.createObject("LiveArrow", &arrow);
    live.setLocalEulerAngles({tuning::kArrowLowPitch, 0, 0});
    buildBars(w, live, false);
    GameObject& marker = w.createObject("MarkerArrow", &arrow);
    marker.setLocalEulerAngles({tuning::kArrowLowPitch, 0, 0});
    buildBars(w, marker, true);
    marker.setActive(false);
    arrow.addComponent<engine::Animator>(swing());
    arrow.setActive(false);
    return arrow;
}

GameObject& buildCoinMarker(World& w, GameObject& kickGroup) {
    GameObject& marker = w.createObject("CoinMarker", &kickGroup);
    GameObject& coin = w.createObject("Coin", &marker);
    coin.addComponent<engine::MeshRenderer>(
        std::vector<engine::MeshPart>{
            {MeshKind::Cylinder,
             glm::rotate(engine::Mat4(1.0f), glm::radians(90.0f), Vec3(0, 0, 1)) *
                 glm::scale(engine::Mat4(1.0f), Vec3(0.5f, 0.04f, 0.5f))}},
        engine::makeMaterial("Coin", colours::kCoin));
    coin.addComponent<engine::Animator>(coinSpin());
    // Where a jumping boss meets the chair it is to sit on: the zone over the landed chair.
    GameObject& helper = w.createObject("BossHelper", &marker);
    helper.setLocalPosition({0, 0.2f, 0.3f});
    helper.addComponent<engine::Collider>(engine::Collider::box(tuning::kBossHelperSize))
        .setTrigger(true);
    marker.setActive(false);
    return marker;
}

GameObject& buildTargetMarker(World& w, GameObject& kickGroup, KickModeManager& kick) {
    GameObject& marker = w.createObject("TargetMarker", &kickGroup);
    auto& behaviour = marker.addComponent<KickTarget>();
    behaviour.kick = &kick;
    behaviour.platformTop = tuning::kPlatformTop;
    GameObject& bullseye = w.createObject("Bullseye", &marker);
    disc(w, bullseye, "TargetOuter", 1.3f, 0.012f, {1.0f, 0.85f, 0.2f, 1});
    disc(w, bullseye, "TargetMiddle", 0.9f, 0.024f, {1, 1, 1, 1});
    disc(w, bullseye, "TargetInner", 0.45f, 0.036f, {0.95f, 0.3f, 0.25f, 1});
    // A pin over the bullseye, pointing down at it.
    GameObject& pin = w.createObject("Pin", &marker);
    pin.addComponent<engine::MeshRenderer>(
           std::vector<engine::MeshPart>{
               {MeshKind::Cone,
                glm::rotate(engine::Mat4(1.0f), glm::radians(180.0f), Vec3(1, 0, 0)) *
                    glm::scale(engine::Mat4(1.0f), Vec3(0.7f, 0.9f, 0.7f))},
               {MeshKind::Sphere, glm::translate(engine::Mat4(1.0f), Vec3(0, 0.55f, 0)) *
                                      glm::scale(engine::Mat4(1.0f), Vec3(0.75f))}},
           engine::makeMaterial("TargetPin", {1.0f, 0.35f, 0.3f, 1}))
        .castsShadow = false;
    behaviour.bullseye = &bullseye;
    behaviour.pin = &pin;
    bullseye.setActive(false);
    pin.setActive(false);
    return marker;
}

}  // namespace tumbleseat
