#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace engine {

void Button::describe(Fields& f) { f.add("interactable", interactable); }

void Button::addOnClick(Callback callback) {
    if (callback) onClick_.push_back(std::move(callback));
}

bool Button::click() {
    if (!interactable || !object().activeInHierarchy()) return false;
    // A callback may change the list (or switch the button off): run the list as it was.
    const std::vector<Callback> callbacks = onClick_;
    for (const Callback& c : callbacks) c();
    return true;
}

}  // namespace engine
