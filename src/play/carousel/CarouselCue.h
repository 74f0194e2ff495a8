#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tumbleseat {

class InputControl;
class main;

/// What the kick menu's carousel says on the interface, where the scene's own price is too
/// small to read: the next chair's price in large type over its box, golden once the coins
/// reach it, and "Tap the box!" bobbing over it while the box takes the tap. It only shows.
class CarouselCue : public engine::BehaviourOf<CarouselCue> {
public:
    const char* typeName() const override { return "CarouselCue"; }
    void update() override;

    // --- scene-set
    main* controller = nullptr;
    InputControl* input = nullptr;
    engine::GameObject* priceTag = nullptr;
    engine::Text* price = nullptr;
    engine::GameObject* tapHint = nullptr;

private:
    void hide();
    float time_ = 0;
    int shownCost_ = -1;
};

}  // namespace tumbleseat
