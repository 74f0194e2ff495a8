#pragma once
// Shared pieces of the scene-side physics tests: a world with the physics system plugged in,
// builders for the usual objects, and behaviours that record contacts or act every step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/Collision.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/PhysicsMaterial.h"
#include "platform/dynamics/PhysicsSystem.h"
#include "platform/dynamics/RigidBody.h"

namespace engine::test {

using engine::Collider;
using engine::Collision;
using engine::FixedJoint;
using engine::ForceMode;
using engine::GameObject;
using engine::PhysicsMaterial;
using engine::PhysicsSystem;
using engine::Quat;
using engine::RigidBody;
using engine::Vec3;
using engine::World;

constexpr float kStep = 0.02f;
constexpr float kGravity = 9.81f;

/// Table rows print as their name in test output.
template <class Row>
requires requires(const Row& r) { std::string(r.name); }
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

/// What one onTriggerEnter or onCollisionEnter call carried, read at the time of the call (the
/// collider may be gone by the time the test looks).
struct ContactRecord {
    Collider* other = nullptr;
    std::string otherName;
    std::string otherTag;
    std::string otherParentName;  // empty for a root
    RigidBody* otherBody = nullptr;
    Vec3 relativeVelocity{0.0f};
};

/// Records the contact callbacks its object receives. Copies (templates) start empty.
class ContactLog : public engine::BehaviourOf<ContactLog> {
public:
    ContactLog() = default;
    ContactLog(const ContactLog& o) : BehaviourOf<ContactLog>(o), onTrigger(o.onTrigger) {}
    const char* typeName() const override { return "ContactLog"; }

    std::vector<ContactRecord> triggers;
    std::vector<ContactRecord> collisions;
    /// Runs after a trigger enter is recorded, like game code reacting to it.
    std::function<void(Collider&)> onTrigger;

    void onTriggerEnter(Collider& other) override {
        triggers.push_back(record(other, Vec3(0)));
        if (onTrigger) onTrigger(other);
    }
    void onCollisionEnter(const Collision& c) override {
        collisions.push_back(record(*c.other, c.relativeVelocity));
    }

    std::vector<std::string> triggerNames() const { return names(triggers); }
    std::vector<std::string> collisionNames() const { return names(collisions); }

private:
    static ContactRecord record(Collider& other, const Vec3& rv) {
        GameObject& o = other.object();
        return {&other,
                o.name(),
                o.tag(),
                o.parent() ? o.parent()->name() : std::string(),
                other.attachedRigidbody(),
                rv};
    }
    static std::vector<std::string> names(const std::vector<ContactRecord>& rs) {
        std::vector<std::string> out;
        for (const auto& r : rs) out.push_back(r.otherName);
        return out;
    }
};

/// Runs a function at every per-physics-step call, the way game code drives a body.
class StepHook : public engine::BehaviourOf<StepHook> {
public:
    explicit StepHook(std::function<void()> f) : f_(std::move(f)) {}
    const char* typeName() const override { return "StepHook"; }
    void fixedUpdate() override {
        if (f_) f_();
    }

private:
    std::function<void()> f_;
};

/// A world with the physics system, a scene made by the test's builder, and ways to run it.
class DynamicsTest : public ::testing::Test {
protected:
    World world;
    PhysicsSystem physics{world};

    DynamicsTest() {
        world.provide<PhysicsSystem>(&physics);
        world.addSystem(physics);
    }

    void load(World::SceneBuilder builder) {
        world.setSceneBuilder(std::move(builder));
        world.loadScene();
    }

    /// Frames of exactly one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(kStep);
    }
    /// Game-like 60 Hz frames; the world owes 50 physics steps per second.
    void seconds(double s) {
        const int frames = static_cast<int>(std::lround(s * 60.0));
        for (int i = 0; i < frames; ++i) world.runFrame(1.0 / 60.0);
    }

    // --- builders (usable inside a scene builder or at run time)

    /// A static slab whose top face is at `top`, centred on x = z = 0.
    static GameObject& ground(World& w, float top = 0.0f, const std::string& name = "Ground") {
        GameObject& g = w.createObject(name);
        g.setPosition({0, top - 0.5f, 0});
        g.addComponent<Collider>(Collider::box({40, 1, 40}));
        return g;
    }
    /// A 1 m dynamic box, no drag, at `at`.
    static RigidBody& boxBody(World& w, const Vec3& at, const std::string& name = "Box",
                              float mass = 1.0f) {
        GameObject& o = w.createObject(name);
        o.setPosition(at);
        o.addComponent<Collider>(Collider::box(Vec3(1)));
        RigidBody& rb = o.addComponent<RigidBody>(mass);
        rb.setAngularDrag(0.0f);
        return rb;
    }
    static RigidBody& ballBody(World& w, const Vec3& at, float radius = 0.5f,
                               const std::string& name = "Ball") {
        GameObject& o = w.createObject(name);
        o.setPosition(at);
        o.addComponent<Collider>(Collider::sphere(radius));
        RigidBody& rb = o.addComponent<RigidBody>(1.0f);
        rb.setAngularDrag(0.0f);
        return rb;
    }
};

}  // namespace engine::test
