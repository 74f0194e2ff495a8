#include "play/stairs/StairsMode.h"

#include "game/Main.h"
#include "game/NotBuiltYet.h"
#include "platform/core/World.h"
#include "play/InputControl.h"

namespace tumbleseat {

void StairsMode::press() { input_.pressChair(); }

void StairsMode::release() { notBuiltYet("StairsMode.release"); }

void StairsMode::retry() { notBuiltYet("StairsMode.retry"); }

engine::GameObject* StairsMode::thrownObject() const { return input_.chair; }

void StairsMode::cancelHold() { input_.putChairBack(); }

void StairsMode::restart() {
    main_.object().setPosition({-8.7f, 4.44f, 4.0f});
    InputControl& in = input_;
    // A fresh container for the stairs the run built, and the first stair to land on.
    if (in.stairsGroup) {
        if (in.stairsGroup->childCount() > 1) in.world().destroy(*in.stairsGroup->child(1));
        in.world().createObject("Stairs", in.stairsGroup);
        if (in.pivot) in.pivot->setPosition({0, 2.5f, 0});
        in.stair = in.stairsGroup->childCount() > 0 ? in.stairsGroup->child(0) : nullptr;
    }
    in.resetChairs();
}

}  // namespace tumbleseat
