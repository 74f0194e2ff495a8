#include "scene/screens/UnlockReveal.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "game/Main.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "play/InputControl.h"
#include "play/carousel/ChairCarousel.h"
#include "scene/ChairBuilder.h"
#include "scene/Palette.h"
#include "scene/SceneAssets.h"
#include "scene/UiKit.h"
#include "scene/chairs/ChairCatalogue.h"
#include "scene/look/Look.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

namespace {

// Metres in front of the camera: nearer than any set, beyond the near plane.
constexpr float kDistance = 3.0f;
// The model fills this share of its window's height, and turns at this rate (degrees a second).
constexpr float kFill = 0.8f;
constexpr float kTurnRate = 60.0f;
constexpr float kGrowSeconds = 0.35f;

}  // namespace

void UnlockReveal::describe(engine::Fields& f) {
    f.addGetter("showing", [this] {
        return engine::FieldValue(std::string(kind_ == Kind::Chair    ? "chair"
                                              : kind_ == Kind::Colour ? "colour"
                                                                      : "nothing"));
    });
    f.addGetter("index", [this] { return engine::FieldValue(std::int64_t(index_)); });
}

void UnlockReveal::onChairBought() {
    if (!controller) return;
    // The controller calls before the carousel counts the chair as unlocked.
    pendingIndex_ = controller->lastUnlockedChair + 1;
    pendingChair_ = kAfterOpening;
}

void UnlockReveal::showColour(int colour) { show(Kind::Colour, colour); }

void UnlockReveal::show(Kind kind, int index) {
    kind_ = kind;
    index_ = index;
    shownFor_ = 0;
    const auto& designs = chairDesigns();
    if (title) title->text = kind == Kind::Chair ? "New chair!" : "New colour!";
    if (name) {
        if (kind == Kind::Chair && index >= 0 && std::size_t(index) < designs.size())
            name->text = designs[std::size_t(index)].name;
        else if (kind == Kind::Colour)
            name->text = "Colour " + std::to_string(index + 1) + " of " +
                         std::to_string(chairPalette().size());
    }
    if (sheet) sheet->setActive(true);
    fold(true);
    buildModel();
    place(0);
    confettiFall_.start(confetti);
    if (controller && controller->soundOn && controller->oneShotSource && fanfare)
        controller->oneShotSource->playOneShot(fanfare);
}

// A look-alike made for the reveal: a renderer only, no body, no collider.
void UnlockReveal::buildModel() {
    if (model_) world().destroy(*model_);
    model_ = nullptr;
    if (!window) return;
    std::vector<engine::MeshPart> parts;
    engine::MaterialRef material;
    float tall = 0.9f;  // the stack chair's height
    const auto& designs = chairDesigns();
    if (kind_ == Kind::Chair && index_ >= 0 && std::size_t(index_) < designs.size()) {
        const ChairDesign& d = designs[std::size_t(index_)];
        parts = chairMeshes(d);
        material = engine::makeMaterial("RevealChair", d.colour);
        tall = d.seatHeight + std::max(d.backHeight, 0.15f);
    } else if (kind_ == Kind::Colour && index_ >= 0 &&
               std::size_t(index_) < chairPalette().size()) {
        parts = chairParts();
        material = look::wood("RevealChair", chairPalette()[std::size_t(index_)]);
    } else {
        return;
    }
    model_ = &world().createObject("Model", window);
    engine::GameObject& look = world().createObject("Look", model_);
    // About its middle, one unit tall: the placement scales it to the window.
    look.setLocalScale(engine::Vec3(1.0f / tall));
    look.setLocalPosition({0, -0.5f, 0});
    auto& renderer = look.addComponent<engine::MeshRenderer>(std::move(parts), material);
    // A shadow from a chair in front of the camera would fall on the set far behind it.
    renderer.castsShadow = false;
}

void UnlockReveal::place(float dt) {
    shownFor_ += dt;
    const auto* widget = window ? window->getComponent<engine::Widget>() : nullptr;
    engine::GameObject* cameraObject = engine::findMainCamera(world());
    const auto* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
    if (!model_ || !widget || !camera) return;
    const engine::Display& display = engine::uiDisplay(world());
    const engine::WidgetRect rect = widget->screenRect(display);
    const engine::Ray ray = camera->screenPointToRay(rect.center(), display);
    const float fov = glm::radians(camera->verticalFov(display.aspect()));
    const float viewHeight = 2 * kDistance * std::tan(fov / 2);
    const float size = viewHeight * rect.size.y / std::max(1.0f, float(display.height)) * kFill;
    // It springs up to size, a little past it and back.
    const float x = std::min(shownFor_ / kGrowSeconds, 1.0f);
    const float grow = x + 0.25f * std::sin(x * 3.14159265f);
    model_->setPosition(ray.origin + ray.direction * kDistance);
    // Turning on the spot, tipped toward the camera so that the seat shows.
    model_->setRotation(cameraObject->rotation() * engine::eulerToQuat({12, 0, 0}) *
                        engine::eulerToQuat({0, 200 + kTurnRate * shownFor_, 0}));
    model_->setLocalScale(engine::Vec3(size * std::max(grow, 0.01f)));
}

void UnlockReveal::useIt() {
    if (kind_ == Kind::Chair && input) {
        // The carousel comes to the new chair, as after the tap on its box, unless it is there.
        const float target = -ChairCarousel::kSlotSpacing * float(index_);
        if (input->xTarget != target) {
            input->stopSequence("moveUnlockableChairs");
            input->xTarget = target;
            input->startSequence("moveUnlockableChairs");
        }
    } else if (kind_ == Kind::Colour && controller && controller->unlockScreen &&
               controller->unlockScreen->activeSelf()) {
        controller->hideUnlockScreen();
    }
    close();
}

void UnlockReveal::fold(bool folded) {
    if (folded && folded_.empty()) {
        engine::GameObject* canvas = object().parent();
        for (std::size_t i = 0; canvas && i < canvas->childCount(); ++i) {
            engine::GameObject* o = canvas->child(i);
            if (o == &object()) continue;
            folded_.emplace_back(o, o->localScale());
            o->setLocalScale({0, 0, 1});
        }
    } else if (!folded) {
        for (const auto& [o, scale] : folded_) o->setLocalScale(scale);
        folded_.clear();
    }
}

void UnlockReveal::close() {
    fold(false);
    if (sheet) sheet->setActive(false);
    confettiFall_.stop();
    if (model_) world().destroy(*model_);
    model_ = nullptr;
    kind_ = Kind::None;
}

bool UnlockReveal::onBackKey() {
    if (kind_ == Kind::None) return false;
    close();
    return true;
}

void UnlockReveal::update() {
    const float dt = float(world().clock().deltaTime());
    if (pendingChair_ >= 0 && (pendingChair_ -= dt) < 0) {
        pendingChair_ = -1;
        show(Kind::Chair, pendingIndex_);
    }
    if (kind_ == Kind::None) return;
    place(dt);
    confettiFall_.step(dt);
}

}  // namespace tumbleseat

// ------------------------------------------------------------------ the builder

namespace tumbleseat {

UnlockReveal& buildUnlockReveal(engine::World& w, engine::GameObject& canvas, main& m,
                                InputControl& input, const SceneAssets& assets) {
    using engine::GameObject;
    using ui::at;
    GameObject& root = ui::group(w, canvas, "Reveal", ui::fill());
    auto& reveal = root.addComponent<UnlockReveal>();
    reveal.controller = &m;
    reveal.input = &input;
    reveal.fanfare = assets.newBest;

    GameObject& sheet = ui::group(w, root, "Sheet", ui::fill());
    // The model turns in the scene behind the interface: the window over it is clear, and
    // the night blue lies all round it, as far as any screen reaches. Both take the presses.
    GameObject& window = ui::panel(w, sheet, "Window", at(0.5f, 0.47f, 800, 700), {0, 0, 0, 0});
    constexpr float kFar = 8000;
    const ui::Place around[] = {{{0, 1}, {1, 1}, {0, kFar / 2}, {kFar, kFar}},
                                {{0, 0}, {1, 0}, {0, -kFar / 2}, {kFar, kFar}},
                                {{0, 0}, {0, 1}, {-kFar / 2, 0}, {kFar, 0}},
                                {{1, 0}, {1, 1}, {kFar / 2, 0}, {kFar, 0}}};
    for (const ui::Place& p : around) ui::panel(w, window, "Shade", p, colours::scrim(0.7f));
    reveal.window = &window;
    reveal.title = &ui::label(w, sheet, "Title", at(0.5f, 0.83f, 1000, 170), "New chair!", 120,
                              colours::kCoin);
    reveal.name = &ui::label(w, sheet, "Name", at(0.5f, 0.75f, 1000, 90), "", 60);
    GameObject& confetti = ui::group(w, sheet, "Confetti", at(0.5f, 0.5f, 10, 10));
    for (int i = 0; i < 40; ++i)
        ui::panel(w, confetti, "Piece", at(0.5f, 0.5f, 18.0f + float(i % 3) * 6, 28), {1, 1, 1, 1},
                  5)
            .getComponent<engine::ImageWidget>()
            ->raycastTarget = false;
    confetti.setActive(false);
    reveal.confetti = &confetti;
    ui::button(
        w, sheet, "UseIt", at(0.5f, 0.17f, 560, 170), colours::kButton, "Use it",
        [&reveal] { reveal.useIt(); }, 72);
    sheet.setActive(false);
    reveal.sheet = &sheet;
    m.addListener(reveal);
    return reveal;
}

}  // namespace tumbleseat
