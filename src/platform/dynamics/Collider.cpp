/*
 * Turns shape settings in an object's local space into a live collider in the physics server, and
 * takes it out again. Activation, enabling and reparenting lead to attach or detach, which join
 * the nearest RigidBody's body or, without one, a static actor shared by the object's colliders. A
 * set handle_ means the collider is live; the settings outlast a detach and are read again by the
 * next attach.
 */
#include "platform/dynamics/Collider.h"

#include "platform/core/World.h"
#include "platform/dynamics/PhysicsSystem.h"
#include "platform/dynamics/RigidBody.h"

namespace engine {

// The copy starts without userId_: sharing the original's would make add replace the original's
// entry in the registry.
Collider::Collider(const Collider& other)
    : ComponentOf(other),
      def_(other.def_),
      center_(other.center_),
      trigger_(other.trigger_),
      enabled_(other.enabled_),
      material_(other.material_) {}

Collider Collider::box(const Vec3& size, const Vec3& center) {
    Collider c;
    c.def_.type = ShapeType::Box;
    c.def_.size = size;
    c.center_ = center;
    return c;
}

Collider Collider::sphere(float radius, const Vec3& center) {
    Collider c;
    c.def_.type = ShapeType::Sphere;
    c.def_.radius = radius;
    c.center_ = center;
    return c;
}

Collider Collider::capsule(float radius, float height, const Vec3& center) {
    Collider c;
    c.def_.type = ShapeType::Capsule;
    c.def_.radius = radius;
    c.def_.height = height;
    c.center_ = center;
    return c;
}

Collider Collider::cylinder(float radius, float height, const Vec3& center) {
    Collider c;
    c.def_.type = ShapeType::Cylinder;
    c.def_.radius = radius;
    c.def_.height = height;
    c.center_ = center;
    return c;
}

void Collider::describe(Fields& f) {
    f.add("isTrigger", trigger_);
    f.add("enabled", enabled_);
    // False for a static collider too, as body_ is set only under a RigidBody.
    f.addGetter("attached", [this] { return FieldValue(body_ != nullptr); });
}

PhysicsSystem* Collider::system() const { return world().service<PhysicsSystem>(); }

void Collider::setTrigger(bool trigger) {
    trigger_ = trigger;
    // Sent at once, because syncCollider compares pose, material and layer but not the trigger
    // flag.
    if (auto* sys = system(); sys && handle_)
        sys->server().setColliderDef(handle_, shapeDefFor(body_ ? body_->object() : object()));
}

void Collider::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    PhysicsSystem* sys = system();
    // On an inactive object only the flag changes; onActiveChanged attaches later, and attach
    // checks enabled_.
    if (!sys || !object().activeInHierarchy()) return;
    if (enabled)
        attach(*sys);
    else
        detach(*sys);
}

void Collider::setMaterial(PhysicsMaterialRef m) {
    material_ = std::move(m);
    materialVersion_ = 0;  // pushed before the next step
    // Colliders on bodies are compared every step, but a static one has to be marked to be looked
    // at.
    if (auto* sys = system(); sys && staticActor_) sys->followStatic(*this);
}

ShapeDef Collider::shapeDefFor(const GameObject& bodyObject) const {
    ShapeDef d = def_;
    const Vec3 scale = object().lossyScale();
    const Vec3 worldCenter = Vec3(object().localToWorld() * Vec4(center_, 1.0f));
    const Quat bodyRot = bodyObject.rotation();
    const Quat inv = glm::inverse(bodyRot);
    // World center into the body's frame, with the scale already applied: a collider object at
    // (3,0,0) with scale 2 and center (0,1,0), under an unrotated body at (1,0,0), gives (3,2,0)
    // and then (2,2,0).
    d.localPose.position = inv * (worldCenter - bodyObject.position());
    d.localPose.rotation = glm::normalize(inv * object().rotation());
    d.scale = scale;
    d.isTrigger = trigger_;
    d.layer = std::uint32_t(object().layer());
    d.userId = userId_;
    if (material_) {
        d.bounciness = material_->bounciness();
        d.friction = material_->friction();
    }
    return d;
}

void Collider::attach(PhysicsSystem& sys) {
    if (handle_ || !enabled_) return;
    RigidBody* rb = object().getComponentInParent<RigidBody>();
    if (rb) {
        // A body that is not live yet picks its colliders up when it is made.
        if (!rb->handle_) return;
        body_ = rb;
        // add comes after body_ is set, which it sorts by, and before shapeDefFor, which writes
        // userId_ into the definition.
        userId_ = sys.add(*this);
        handle_ = sys.server().addCollider(rb->handle_, shapeDefFor(rb->object()));
    } else {
        staticActor_ = sys.acquireStatic(object());
        userId_ = sys.add(*this);
        handle_ = sys.server().addCollider(staticActor_, shapeDefFor(object()));
    }
    syncedScale_ = object().lossyScale();
    syncedLayer_ = object().layer();
    syncedWorldVersion_ = ~0ull;  // looked at once more before the next step
    materialVersion_ = material_ ? material_->version() : 0;
}

void Collider::detach(PhysicsSystem& sys) {
    // The shape goes before the static actor, since the last release destroys that actor.
    if (handle_ && sys.server().isValid(handle_)) sys.server().removeCollider(handle_);
    if (staticActor_) sys.releaseStatic(object(), staticActor_);
    if (userId_) sys.remove(*this);
    handle_ = {};
    staticActor_ = {};
    body_ = nullptr;
}

void Collider::onActiveChanged(bool active) {
    PhysicsSystem* sys = system();
    if (!sys) return;
    if (active)
        attach(*sys);
    else
        detach(*sys);
}

void Collider::onDestroyed() {
    if (PhysicsSystem* sys = system()) detach(*sys);
}

void Collider::onParentChanged() {
    PhysicsSystem* sys = system();
    if (!sys || !object().activeInHierarchy()) return;
    // The nearest body may be another one now.
    if (body_ == object().getComponentInParent<RigidBody>() && !staticActor_) return;
    // Static colliders come here too, even if there is still no body above them.
    detach(*sys);
    attach(*sys);
}

}  // namespace engine
