#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/dynamics/PhysicsMaterial.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class RigidBody;
class PhysicsSystem;

/// A collision shape on an object. It belongs to the body of the nearest ancestor (itself
/// included) that has a RigidBody; without one it is static. It follows its object's world
/// pose and scale.
class Collider : public ComponentOf<Collider> {
public:
    /// Box of `size` (full edges, m); sphere, capsule and cylinder of `radius` and `height`
    /// along the local y axis; all around `center` in the object's local space.
    static Collider box(const Vec3& size, const Vec3& center = Vec3(0.0f));
    static Collider sphere(float radius, const Vec3& center = Vec3(0.0f));
    static Collider capsule(float radius, float height, const Vec3& center = Vec3(0.0f));
    static Collider cylinder(float radius, float height, const Vec3& center = Vec3(0.0f));

    Collider(const Collider& other);  // copies the settings, not the live state
    Collider(Collider&&) = default;
    const char* typeName() const override { return "Collider"; }
    void describe(Fields& f) override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// A disabled collider is out of the physics (no contacts, no ray hits) until enabled
    /// again; its settings are kept. Enabled unless switched off.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    const PhysicsMaterialRef& material() const { return material_; }
    void setMaterial(PhysicsMaterialRef m);
    /// The body this collider belongs to, or null when static.
    RigidBody* attachedRigidbody() const { return body_; }
    ShapeType shape() const { return def_.type; }

    // Used by the physics system.
    ShapeDef shapeDefFor(const GameObject& bodyObject) const;
    ColliderId handle() const { return handle_; }

protected:
    void onActiveChanged(bool active) override;
    void onDestroyed() override;
    void onParentChanged() override;

private:
    friend class PhysicsSystem;
    friend class RigidBody;
    Collider() = default;
    PhysicsSystem* system() const;
    void attach(PhysicsSystem& sys);
    void detach(PhysicsSystem& sys);

    ShapeDef def_;  // the shape in the object's own space, before its world scale
    Vec3 center_{0.0f};
    bool trigger_ = false;
    bool enabled_ = true;
    PhysicsMaterialRef material_;
    // live state
    RigidBody* body_ = nullptr;
    BodyId staticActor_;
    ColliderId handle_;
    std::uint64_t userId_ = 0;
    Vec3 syncedScale_{1.0f};
    int syncedLayer_ = 0;
    Vec3 syncedOffset_{0.0f};
    std::uint64_t materialVersion_ = 0;
    std::uint64_t syncedWorldVersion_ = ~0ull;  // the object's world pose version last synced
    bool dirty_ = false;                        // a static one waiting to be looked at
};

}  // namespace engine
