#include <algorithm>
#include <memory>
#include <string>

#include "game/Main.h"
#include "kick/KickModeManager.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Text3D.h"
#include "play/InputControl.h"
#include "play/carousel/CarouselTouchArea.h"
#include "scene/chairs/ChairCatalogue.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;

// The box's rest pose in its slot (the controller puts a box back there when it stops being
// affordable), and where the opening leaves it: far below, out of every ray's reach.
const Vec3 kBoxScale{1.5f, 2.0f, 2.0f};
const Vec3 kBoxPosition{0.0f, 0.0f, 1.0f};
const Vec3 kBoxGone{0.0f, -60.0f, 1.0f};
// The chairs turn a little from the kick menu's camera, so their backs and legs read.
constexpr float kChairYaw = -95.0f;
constexpr float kChairHeight = 1.15f;  // metres a shown chair is scaled to
const Color kBoxColour{0.98f, 0.80f, 0.62f, 1};
const Color kRibbon{0.95f, 0.38f, 0.45f, 1};
const Color kSoonColour{0.78f, 0.80f, 0.88f, 1};

// Idle: an affordable box breathes. Open: it swells, hops, shows the chair and drops away.
engine::AnimatorControllerRef slotAnimation() {
    auto idle = std::make_shared<engine::AnimationClip>(0.9f, true);
    idle->scale("1", {{0.0f, kBoxScale},
                      {0.3f, kBoxScale * Vec3(1.1f, 0.92f, 1.1f)},
                      {0.6f, kBoxScale * Vec3(0.96f, 1.08f, 0.96f)},
                      {0.9f, kBoxScale}});
    auto open = std::make_shared<engine::AnimationClip>(0.8f, false);
    open->scale("1", {{0.0f, kBoxScale},
                      {0.2f, kBoxScale * 1.25f},
                      {0.55f, kBoxScale * 0.4f},
                      {0.8f, Vec3(0.0f)}});
    open->position("1", {{0.0f, kBoxPosition},
                         {0.3f, kBoxPosition + Vec3(0, 0.6f, 0)},
                         {0.79f, kBoxPosition + Vec3(0, 1.6f, 0)},
                         {0.8f, kBoxGone}});
    open->active("0", {{0.0f, false}, {0.25f, true}});
    open->scale("0",
                {{0.0f, Vec3(0.2f)}, {0.25f, Vec3(0.2f)}, {0.5f, Vec3(1.15f)}, {0.8f, Vec3(1.0f)}});
    auto hidden = std::make_shared<engine::AnimationClip>(0.0f, false);
    hidden->position("1", {{0.0f, kBoxGone}});
    hidden->scale("1", {{0.0f, Vec3(0.0f)}});
    hidden->active("0", {{0.0f, true}});
    engine::AnimatorControllerBuilder b;
    b.state("Idle", idle).state("Open", open).state("chair_box_hidden", hidden);
    b.transitionFromAny("Open").onTrigger("open");
    b.transition("Open", "chair_box_hidden").afterEnd();
    return b.build();
}

// A visual copy of a chair of the catalogue: no body, no collider, only looks.
void buildSlotChair(World& w, GameObject& slot, const ChairDesign* design) {
    GameObject& model = w.createObject("Chair", &slot);
    model.setLocalPosition(kBoxPosition);
    if (design) {
        const float tall = design->seatHeight + std::max(design->backHeight, 0.15f);
        GameObject& look = w.createObject("Look", &model);
        look.setLocalRotation(engine::eulerToQuat({0, kChairYaw, 0}));
        look.setLocalScale(Vec3(kChairHeight / tall));
        look.addComponent<engine::MeshRenderer>(
            chairMeshes(*design), engine::makeMaterial("CarouselChair", design->colour));
    }
}

GameObject& buildBox(World& w, GameObject& slot, const std::string& label, bool soon) {
    GameObject& box = w.createObject("Box", &slot);
    box.setLocalPosition(kBoxPosition);
    box.setLocalScale(kBoxScale);
    box.setLayer(InputControl::kCarouselLayer);
    std::vector<engine::MeshPart> parts;
    auto part = [&](Vec3 size, Vec3 centre) {
        parts.push_back({engine::MeshKind::Box, glm::translate(engine::Mat4(1.0f), centre) *
                                                    glm::scale(engine::Mat4(1.0f), size)});
    };
    part({0.6f, 0.5f, 0.45f}, {0, 0.25f, 0});
    box.addComponent<engine::MeshRenderer>(
        std::move(parts), engine::makeMaterial("ChairBox", soon ? kSoonColour : kBoxColour));
    // A ribbon round the box and a lid, as one gift.
    GameObject& ribbon = w.createObject("Ribbon", &box);
    std::vector<engine::MeshPart> bands;
    auto band = [&](Vec3 size, Vec3 centre) {
        bands.push_back({engine::MeshKind::Box, glm::translate(engine::Mat4(1.0f), centre) *
                                                    glm::scale(engine::Mat4(1.0f), size)});
    };
    band({0.1f, 0.52f, 0.47f}, {0, 0.25f, 0});
    band({0.62f, 0.52f, 0.08f}, {0, 0.25f, 0});
    band({0.66f, 0.06f, 0.5f}, {0, 0.5f, 0});
    ribbon.addComponent<engine::MeshRenderer>(std::move(bands),
                                              engine::makeMaterial("ChairBoxRibbon", kRibbon));
    auto& c = box.addComponent<engine::Collider>(
        engine::Collider::box({0.6f, 0.5f, 0.45f}, {0, 0.25f, 0}));
    c.setEnabled(false);
    // The price floats over the box, square to the kick menu's camera.
    GameObject& price = w.createObject("Price", &box);
    price.setLocalPosition({0, 0.72f, 0});
    price.setRotation(engine::eulerToQuat({0, 250, 0}));
    auto& text = price.addComponent<engine::Text3D>();
    text.text = label;
    text.size = soon ? 0.32f : 0.45f;
    text.color = soon ? Color(0.85f, 0.88f, 1.0f, 1) : Color(1.0f, 0.86f, 0.25f, 1);
    return box;
}

}  // namespace

GameObject& buildCarousel(World& w, InputControl& input, main& m, KickModeManager& kick) {
    // The carousel slides along x (slot i centred at x = -3 i), at the spot where the kick
    // chair stands on its first platform.
    GameObject& carousel = w.createObject("UnlockableChairs");
    carousel.setPosition({0.0f, 0.64f, -0.47f});
    input.unlockableChairs = &carousel;
    const auto controller = slotAnimation();
    const auto& designs = chairDesigns();
    for (int i = 0; i < kCarouselSlots; ++i) {
        GameObject& slot = w.createObject("Slot" + std::to_string(i), &carousel);
        slot.setLocalPosition({3.0f * float(i), 0, 0});
        slot.addComponent<engine::Animator>(controller).setEnabled(false);
        const bool soon = std::size_t(i) >= designs.size();
        buildSlotChair(w, slot, soon ? nullptr : &designs[std::size_t(i)]);
        // Chair i costs the price of entry i - 1; the last slot waits for chairs to come.
        const std::string label = soon ? "More soon" : std::to_string(i > 0 ? 20 + 2 * (i - 1) : 0);
        GameObject& box = buildBox(w, slot, label, soon);
        GameObject& model = *slot.child(0);
        model.setActive(i == 0);
        box.setActive(i != 0);
    }
    (void)m;

    // Its touch area is an object of its own, so that the carousel's children stay its slots:
    // a wide pane behind the shown chair, square to the kick menu's camera, on the carousel's
    // layer. A press on the next chair's box meets the box and then the pane.
    GameObject& area = w.createObject("CarouselTouchArea");
    area.setPositionAndRotation({1.6f, 1.2f, 1.2f}, engine::eulerToQuat({0, 70, 0}));
    area.setLayer(InputControl::kCarouselLayer);
    area.addComponent<engine::Collider>(engine::Collider::box({9.0f, 3.2f, 0.1f}));
    carousel.addComponent<CarouselTouchArea>().area = &area;

    input.carousel.setKickTouch = [&kick](bool on) { kick.allowTouch = on; };
    input.carousel.dropKickChair = [&kick, &w] {
        if (!kick.kickChair) return;
        w.destroy(*kick.kickChair);
        kick.kickChair = nullptr;
    };
    // The scene starts in stack mode: the carousel shows only in kick mode's menu.
    carousel.setActive(false);
    area.setActive(false);
    return carousel;
}

}  // namespace tumbleseat
