#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/dynamics/PhysicsMaterial.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsServer.h"

namespace engine {

class Collider;
class FixedJoint;
class GameObject;
class RigidBody;
class World;

/// A ray cast hit, in scene terms.
struct SceneRayHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vec3 point{0.0f};
};

/// Connects the scene's bodies and colliders to the physics server: before each step it pushes
/// poses that game code moved, after it reads back what the simulation moved and delivers the
/// contact callbacks to the behaviours of the objects involved.
class PhysicsSystem : public EngineSystem, private ContactListener {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    PhysicsServer& server() { return *server_; }
    World& world() { return world_; }

    /// Every collider a ray meets within `maxDistance` whose object's layer is in the mask,
    /// nearest first.
    std::vector<SceneRayHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                        float maxDistance,
                                        std::uint32_t layerMask = 0xffffffffu) const;

    void onPhysicsStep(World& world) override;
    void onSceneUnloading(World& world) override;

    /// Teleports what game code moved since the last step. The step does it first; a joint
    /// being rebuilt does it too, so that it locks the poses the game just set.
    void pushMovedPoses();

    /// Every live body in the scene, in the order they were made.
    const std::vector<RigidBody*>& bodies() const { return bodies_; }

    // Registry kept by the components.
    std::uint64_t add(Collider& c);
    void remove(Collider& c);
    void add(RigidBody& b);
    void remove(RigidBody& b);
    Collider* colliderOf(ColliderId id) const;
    /// Every joint in the scene, active or not, so that a destroyed body is let go of.
    void add(FixedJoint& joint);
    void remove(FixedJoint& joint);
    /// The body is being destroyed: joints connected to it hold their own body to the world.
    void forgetConnectionsTo(const RigidBody& body);
    /// The static actor that carries the static colliders of one object (made at the object's
    /// pose when its first static collider comes): one Bullet object per object, however many
    /// colliders it has. Each collider that acquires it releases it once.
    BodyId acquireStatic(const GameObject& object);
    void releaseStatic(const GameObject& object, BodyId actor);
    /// A static collider was made or its material replaced: from now on its object's moves
    /// and its material's changes reach the server, and it is looked at before the next step.
    void followStatic(Collider& c);
    /// A joint whose other body is not live yet is made before the next step.
    void deferJoint(FixedJoint& joint);
    void forgetJoint(FixedJoint& joint);

private:
    void onTriggerEnter(const TriggerEvent& e) override;
    void onCollisionEnter(const CollisionEvent& e) override;
    void syncColliders();
    void syncCollider(Collider& c);
    void markStaticDirty(Collider& c);

    World& world_;
    std::unique_ptr<PhysicsServer> server_;
    std::unordered_map<std::uint64_t, Collider*> colliders_;
    // Colliders on bodies are looked at every step; static ones only when their object
    // reported a change (or their material did), by user id, as they may go meanwhile.
    std::vector<Collider*> bodyColliders_;
    struct SharedStatic {
        BodyId actor;
        int users = 0;
    };
    std::unordered_map<std::uint64_t, SharedStatic> statics_;  // by object id
    std::vector<std::uint64_t> dirtyStatics_;
    std::vector<std::pair<PhysicsMaterialRef, std::uint64_t>> staticMaterials_;
    std::vector<RigidBody*> bodies_;
    std::vector<FixedJoint*> joints_;
    std::vector<FixedJoint*> deferredJoints_;
    std::uint64_t nextColliderId_ = 1;
    std::uint64_t syncedEpoch_ = ~0ull;
    std::vector<TriggerEvent> pendingTriggers_;
    std::vector<CollisionEvent> pendingCollisions_;
};

}  // namespace engine
