#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "play/InputControl.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
}  // namespace

GameObject& buildCarousel(World& w, InputControl& input) {
    // The carousel slides along x (slot i centred at x = -3 i); its chairs arrive with the
    // carousel itself. Its touch area is an object of its own, so that the carousel's children
    // stay its slots: a band low in the view, square to the camera, on the carousel's layer.
    GameObject& carousel = w.createObject("UnlockableChairs");
    carousel.setPosition({0.0f, 0.64f, -0.47f});
    input.unlockableChairs = &carousel;
    GameObject& area = w.createObject("CarouselTouchArea");
    area.setPositionAndRotation({-4.86f, 0.64f, -0.47f}, engine::eulerToQuat({0, 159, 0}));
    area.setLayer(InputControl::kCarouselLayer);
    area.addComponent<engine::Collider>(engine::Collider::box({0.2f, 0.3f, 3.5f}));
    return carousel;
}

}  // namespace tumbleseat
