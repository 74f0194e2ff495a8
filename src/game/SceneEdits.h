#pragma once
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

// Small reads and edits of scene objects that may be missing, for the controller and the
// modes above it (a missing object is the scene's fault, and the edit then does nothing).

inline engine::GameObject* childAt(engine::GameObject* o, const char* path) {
    return o ? o->find(path) : nullptr;
}

inline void setActive(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

inline engine::RigidBody* bodyOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::RigidBody>() : nullptr;
}

inline engine::Animator* animatorOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::Animator>() : nullptr;
}

inline void setKinematic(engine::GameObject* o, bool on) {
    if (auto* rb = bodyOf(o)) rb->setKinematic(on);
}

/// Stops a body where it is: no velocity, no spin.
inline void stopBody(engine::GameObject* o) {
    if (auto* rb = bodyOf(o)) {
        rb->setVelocity(engine::Vec3(0.0f));
        rb->setAngularVelocity(engine::Vec3(0.0f));
    }
}

inline void setText(engine::GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

}  // namespace tumbleseat
