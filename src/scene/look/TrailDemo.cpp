#include "scene/look/TrailDemo.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "effects/TrailDemoManager.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"
#include "scene/ChairBuilder.h"
#include "scene/look/Look.h"

namespace tumbleseat::look {

namespace {

using engine::Vec3;

// The loop in the demo's own metres: a chair 0.9 tall round a circle of this radius, so the
// whole figure is about kExtent tall before the stage scales it to its widget.
constexpr float kLoopRadius = 0.5f;
constexpr float kExtent = 2 * kLoopRadius + 1.0f;
// The trail of a thrown chair (see the stack chair's), a little bolder at this size.
constexpr float kTrailSize = 0.16f;
constexpr float kTrailSpeed = 0.15f;
constexpr float kTrailPerMetre = 24.0f;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

void TrailDemoStage::onEnable() { place(); }

void TrailDemoStage::update() {
    phase_ = std::fmod(phase_ + world().clock().frameDelta() / loopSeconds, 1.0f);
    place();
}

void TrailDemoStage::place() {
    engine::GameObject* loop = object().child(0);
    engine::GameObject* chair = loop ? loop->child(0) : nullptr;
    const auto* widget = object().getComponent<engine::Widget>();
    engine::GameObject* cameraObject = engine::findMainCamera(world());
    const auto* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
    if (!chair || !widget || !camera) return;

    // Behind the widget's centre, as large as the widget is tall.
    const engine::Display& display = engine::uiDisplay(world());
    const engine::WidgetRect rect = widget->screenRect(display);
    const engine::Ray ray = camera->screenPointToRay(rect.center(), display);
    const float fov = glm::radians(camera->verticalFov(display.aspect()));
    const float viewHeight = 2 * distance * std::tan(fov / 2);
    const float scale = viewHeight * rect.size.y / std::max(1.0f, float(display.height)) / kExtent;
    loop->setPosition(ray.origin + ray.direction * distance);
    // The loop's x axis along the view, so the chair circles and tumbles in the screen's plane
    // and shows its side.
    loop->setRotation(cameraObject->rotation() * engine::eulerToQuat({0, 90, 0}));
    loop->setLocalScale(Vec3(scale));

    const float angle = phase_ * kTwoPi;
    chair->setLocalPosition({0, kLoopRadius * std::sin(angle), kLoopRadius * std::cos(angle)});
    chair->setLocalEulerAngles({std::fmod(phase_ * 720.0f, 360.0f), 0, 0});
    if (auto* trail = chair->getComponent<engine::ParticleSystem>()) {
        trail->startSize = kTrailSize * scale;
        trail->startSpeed = kTrailSpeed * scale;
        trail->rateOverDistance = kTrailPerMetre / std::max(scale, 1e-3f);
    }
}

engine::GameObject& buildTrailDemo(engine::World& w, engine::GameObject& parent,
                                   const ui::Place& place, engine::Color colour) {
    engine::GameObject& stage = ui::group(w, parent, "TrailDemo", place);
    engine::GameObject& loop = w.createObject("Loop", &stage);
    engine::GameObject& chair = w.createObject("DemoChair", &loop);
    // Centred on its object, so that it tumbles about its middle as a thrown chair seems to.
    std::vector<engine::MeshPart> parts = chairParts();
    for (engine::MeshPart& p : parts)
        p.local = glm::translate(engine::Mat4(1.0f), Vec3(0, -0.45f, 0)) * p.local;
    auto& model =
        chair.addComponent<engine::MeshRenderer>(std::move(parts), wood("DemoChair", colour));
    // A shadow from a chair in front of the camera would fall on the set far behind it.
    model.castsShadow = false;
    auto& trail = chair.addComponent<engine::ParticleSystem>();
    trail.startColor = colour;
    trail.startLifetime = 0.45f;
    trail.rateOverTime = 0.0f;
    trail.playOnAwake = true;
    chair.addComponent<TrailDemoManager>();
    stage.addComponent<TrailDemoStage>();
    return stage;
}

}  // namespace tumbleseat::look
