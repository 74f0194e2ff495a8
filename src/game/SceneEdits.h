#pragma once
#include <source_location>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

// Small reads and edits of scene objects that may be missing, for the controller and the
// modes above it (a missing object is the scene's fault, and the edit then does nothing).

#ifdef NDEBUG
inline void reportMissingObject(const char*, const std::source_location&) {}
#else
/// A debug build says on stderr that an edit met no object, once for each place in the code
/// that made one, so that a miswired scene shows at its first run.
void reportMissingObject(const char* edit, const std::source_location& at);
#endif

inline engine::GameObject* childAt(engine::GameObject* o, const char* path) {
    return o ? o->find(path) : nullptr;
}

inline void setActive(engine::GameObject* o, bool on,
                      const std::source_location& at = std::source_location::current()) {
    if (o)
        o->setActive(on);
    else
        reportMissingObject("setActive", at);
}

inline engine::RigidBody* bodyOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::RigidBody>() : nullptr;
}

inline engine::Animator* animatorOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::Animator>() : nullptr;
}

inline void setKinematic(engine::GameObject* o, bool on,
                         const std::source_location& at = std::source_location::current()) {
    if (auto* rb = bodyOf(o))
        rb->setKinematic(on);
    else
        reportMissingObject("setKinematic", at);
}

/// Stops a body where it is: no velocity, no spin.
inline void stopBody(engine::GameObject* o,
                     const std::source_location& at = std::source_location::current()) {
    if (auto* rb = bodyOf(o)) {
        rb->setVelocity(engine::Vec3(0.0f));
        rb->setAngularVelocity(engine::Vec3(0.0f));
    } else {
        reportMissingObject("stopBody", at);
    }
}

inline void setText(engine::GameObject* o, const std::string& text,
                    const std::source_location& at = std::source_location::current()) {
    if (auto* t = o ? o->getComponent<engine::Text>() : nullptr)
        t->text = text;
    else
        reportMissingObject("setText", at);
}

}  // namespace tumbleseat
