#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tumbleseat {

/// Keeps the carousel's touch area live only while the carousel is shown. The area cannot be a
/// child of the carousel (the carousel's children are its slots, and it slides), so it follows
/// the carousel's activation instead: a hidden carousel takes no presses from play.
class CarouselTouchArea : public engine::BehaviourOf<CarouselTouchArea> {
public:
    const char* typeName() const override { return "CarouselTouchArea"; }
    engine::GameObject* area = nullptr;
    void onEnable() override {
        if (area) area->setActive(true);
    }
    void onDisable() override {
        if (area) area->setActive(false);
    }
};

}  // namespace tumbleseat
