/*
 * Keeps one fixed joint in the physics server in step with the component's activation and
 * connected body. Activation and a new connected body both lead to rebuild, which creates the
 * joint, retargets it or puts it off until the other body is live. PhysicsSystem lists the
 * component from onAttached until onDestroyed, and can clear connected_ through that list.
 */
#include "platform/dynamics/FixedJoint.h"

#include <cstdio>

#include "platform/core/World.h"
#include "platform/dynamics/PhysicsSystem.h"
#include "platform/dynamics/RigidBody.h"

namespace engine {

void FixedJoint::setConnectedBody(RigidBody* body) {
    connected_ = body;
    rebuild();
}

void FixedJoint::rebuild() {
    PhysicsSystem* sys = world().service<PhysicsSystem>();
    if (!sys || !object().activeInHierarchy()) return;
    RigidBody* own = object().getComponent<RigidBody>();
    if (!own || !own->handle()) {
        std::fprintf(stderr, "FixedJoint on '%s': needs a live RigidBody on the same object\n",
                     object().name().c_str());
        return;
    }
    if (connected_ && !connected_->handle() && connected_->object().activeInHierarchy()) {
        // The other body comes to life later in this activation; join them before the next step.
        sys->deferJoint(*this);
        return;
    }
    sys->pushMovedPoses();
    const BodyId other = connected_ ? connected_->handle() : BodyId{};
    // A joint that is still valid is retargeted and keeps its handle; after a deactivation handle_
    // is empty and a new one is made.
    if (handle_ && sys->server().isValid(handle_))
        sys->server().setConnectedBody(handle_, other);
    else
        handle_ = sys->server().createFixedJoint(own->handle(), other);
}

void FixedJoint::onActiveChanged(bool active) {
    PhysicsSystem* sys = world().service<PhysicsSystem>();
    if (!sys) return;
    if (active) {
        rebuild();
    } else {
        sys->forgetJoint(*this);
        if (handle_ && sys->server().isValid(handle_)) sys->server().destroyJoint(handle_);
        handle_ = {};
    }
}

void FixedJoint::onAttached() {
    if (PhysicsSystem* sys = world().service<PhysicsSystem>()) sys->add(*this);
}

void FixedJoint::onDestroyed() {
    if (PhysicsSystem* sys = world().service<PhysicsSystem>()) {
        // Both lists hold raw pointers, which onPhysicsStep and forgetConnectionsTo follow, so the
        // joint must leave them before it goes.
        sys->forgetJoint(*this);
        sys->remove(*this);
    }
    onActiveChanged(false);
}

}  // namespace engine
