#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

// The controller's small edits of scene objects that may be missing (a missing object is the
// scene's fault, and the edit then does nothing).

inline engine::GameObject* childAt(engine::GameObject* o, const char* path) {
    return o ? o->find(path) : nullptr;
}

inline void setActive(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

inline void setText(engine::GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

}  // namespace tumbleseat
