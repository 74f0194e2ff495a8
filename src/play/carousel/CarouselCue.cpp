/*
 * Places the next chair's price and a tap hint over its carousel box, once a frame. update works
 * through a chain of checks, from menu state to chair index to the box's point on screen, and
 * hides both labels as soon as one fails; only past all of them does it write price, colour and
 * position. Coins and prices are read from the controller and not changed here.
 */
#include "play/carousel/CarouselCue.h"

#include <cmath>
#include <string>

#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "play/ChairPaths.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

// Over the box's own price, in the fractions of the screen the anchors take (y up).
void placeOver(engine::GameObject& o, engine::Vec2 at, float lift) {
    if (auto* w = o.getComponent<engine::Widget>()) {
        w->anchorMin = at;
        w->anchorMax = at;
        w->anchoredPosition = {0, lift};
    }
}

}  // namespace

void CarouselCue::hide() {
    if (priceTag && priceTag->activeSelf()) priceTag->setActive(false);
    if (tapHint && tapHint->activeSelf()) tapHint->setActive(false);
}

void CarouselCue::update() {
    time_ += float(world().clock().deltaTime());
    main* m = controller;
    engine::GameObject* carousel = input ? input->unlockableChairs : nullptr;
    // Only the kick menu shows the carousel, and only while no run is under way.
    if (!m || !carousel || !carousel->activeInHierarchy() || m->state != kIdle || !m->mainMenu ||
        !m->mainMenu->activeSelf()) {
        hide();
        return;
    }
    // A save may hold any number as the last chair: only one with a next chair has a price.
    const int last = m->lastUnlockedChair;
    if (last < 0 || std::size_t(last) + 1 >= m->chairPrices.size() ||
        std::size_t(last) + 1 >= carousel->childCount()) {
        hide();
        return;
    }
    engine::GameObject* box = carousel->child(std::size_t(last) + 1)->find(paths::kCarouselBox);
    engine::GameObject* camObject = engine::findMainCamera(world());
    const auto* cam = camObject ? camObject->getComponent<engine::Camera>() : nullptr;
    const engine::Display& display = engine::uiDisplay(world());
    if (!box || !box->activeInHierarchy() || !cam || display.width <= 0 || display.height <= 0) {
        hide();
        return;
    }
    engine::GameObject* scenePrice = box->find("Price");
    const engine::Vec3 p =
        cam->worldToScreenPoint(scenePrice ? scenePrice->position() : box->position(), display);
    // Screen y runs down and anchors run up, so y is flipped: on a display 1000 high, a point at
    // 250 becomes 0.75.
    const engine::Vec2 at{p.x / float(display.width), 1.0f - p.y / float(display.height)};
    if (p.z <= 0 || at.x < 0 || at.x > 1 || at.y < 0 || at.y > 1) {
        hide();
        return;
    }
    // A price is stored under the chair before it: with chair 0 unlocked last, the box is in child
    // 1 and the cost is entry 0.
    const int cost = m->chairPrices[std::size_t(last)];
    const bool affordable = m->displayedCoins() >= cost;
    if (priceTag) {
        priceTag->setActive(true);
        placeOver(*priceTag, at, 0);
    }
    if (price) {
        // shownCost_ starts at -1, so a first cost of 0 is still written; after that the string is
        // rebuilt only when the cost changes.
        if (cost != shownCost_) {
            shownCost_ = cost;
            price->text = std::to_string(cost);
        }
        price->color = affordable ? engine::Color(1.0f, 0.86f, 0.25f, 1) : engine::Color(1.0f);
    }
    const auto* collider = box->getComponent<engine::Collider>();
    const bool onOffer = collider && collider->enabled();
    if (tapHint) {
        if (tapHint->activeSelf() != onOffer) tapHint->setActive(onOffer);
        // The lift swings between 96 and 124, one bob taking about 1.05 seconds.
        if (onOffer) placeOver(*tapHint, at, 110 + 14 * std::sin(time_ * 6.0f));
    }
}

}  // namespace tumbleseat
