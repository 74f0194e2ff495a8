#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsServer.h"

namespace engine::testing {

constexpr float kStep = 0.02f;

/// Records every event the server reports, in order.
class RecordingListener : public ContactListener {
public:
    std::vector<TriggerEvent> triggerEnters, triggerExits;
    std::vector<CollisionEvent> collisionEnters, collisionExits;

    void onTriggerEnter(const TriggerEvent& e) override { triggerEnters.push_back(e); }
    void onTriggerExit(const TriggerEvent& e) override { triggerExits.push_back(e); }
    void onCollisionEnter(const CollisionEvent& e) override { collisionEnters.push_back(e); }
    void onCollisionExit(const CollisionEvent& e) override { collisionExits.push_back(e); }
};

// Collider definitions the tests build from.
inline ShapeDef box(glm::vec3 size, glm::vec3 at = glm::vec3(0)) {
    ShapeDef s;
    s.type = ShapeType::Box;
    s.size = size;
    s.localPose.position = at;
    return s;
}
inline ShapeDef sphere(float radius, glm::vec3 at = glm::vec3(0)) {
    ShapeDef s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    s.localPose.position = at;
    return s;
}
inline ShapeDef trigger(ShapeDef s) {
    s.isTrigger = true;
    return s;
}

/// A fresh world per test, with helpers to build bodies and run it.
class PhysicsTest : public ::testing::Test {
protected:
    std::unique_ptr<PhysicsServer> physics = makeBulletPhysicsServer();
    RecordingListener events;

    void SetUp() override { physics->setContactListener(&events); }

    /// A static slab whose top face is y = 0.
    ColliderId ground(float bounciness = 0.0f) {
        groundBody = physics->createStatic(StaticDef{});
        ShapeDef s = box({50, 1, 50}, {0, -0.5f, 0});
        s.bounciness = bounciness;
        return physics->addCollider(groundBody, s);
    }

    /// A body with no drag at all unless the definition says otherwise.
    BodyId body(glm::vec3 at, BodyDef def = freeBody()) {
        def.pose.position = at;
        return physics->createBody(def);
    }
    static BodyDef freeBody() {
        BodyDef d;
        d.angularDrag = 0.0f;
        d.maxAngularVelocity = 100.0f;
        return d;
    }
    BodyId boxBody(glm::vec3 at, glm::vec3 size = glm::vec3(1), BodyDef def = freeBody()) {
        BodyId b = body(at, def);
        physics->addCollider(b, box(size));
        return b;
    }

    void simulate(float seconds) {
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) physics->step(kStep);
    }

    BodyId groundBody;
};

}  // namespace engine::testing
