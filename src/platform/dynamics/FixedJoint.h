#pragma once
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class RigidBody;

/// Holds its object's body to another body at their relative pose of the moment, or to the
/// world when the connected body is none. Needs a RigidBody on the same object.
class FixedJoint : public ComponentOf<FixedJoint> {
public:
    FixedJoint() = default;
    explicit FixedJoint(RigidBody* connected) : connected_(connected) {}
    FixedJoint(const FixedJoint& other) : ComponentOf(other), connected_(other.connected_) {}
    const char* typeName() const override { return "FixedJoint"; }

    RigidBody* connectedBody() const { return connected_; }
    /// Rebuilds the joint from the current relative pose (none: held to the world).
    void setConnectedBody(RigidBody* body);

protected:
    void onAttached() override;
    void onActiveChanged(bool active) override;
    void onDestroyed() override;

private:
    friend class PhysicsSystem;
    void rebuild();
    RigidBody* connected_ = nullptr;
    JointId handle_;
};

}  // namespace engine
