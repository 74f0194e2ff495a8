// Fixed joints.
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

#include <algorithm>
#include <cstdio>

#include "platform/physics/bullet/BulletServer.h"

namespace engine::physics_detail {

namespace {
constexpr float kJointErp = 0.8f;
}  // namespace

void BulletServer::dropConstraint(Joint& j) {
    if (j.constraint && j.inWorld) world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.inWorld = false;
}

void BulletServer::buildConstraint(Joint& j) {
    dropConstraint(j);
    Actor& a = *actors_.get(j.body);
    Actor* b = j.connected ? actors_.get(j.connected) : nullptr;
    // Bullet's frames are relative to the centres of mass; ours to the actors' origins.
    const btTransform frameInA = a.principal.inverse();
    if (b) {
        const btTransform frameInB = b->principal.inverse() * j.relative;
        j.constraint = std::make_unique<btFixedConstraint>(*a.body, *b->body, frameInA, frameInB);
    } else {
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a.body, frameInA);
        c->setFrames(j.relative, frameInA);  // the world anchor, as it was when made
        c->setLinearLowerLimit(btVector3(0, 0, 0));
        c->setLinearUpperLimit(btVector3(0, 0, 0));
        c->setAngularLowerLimit(btVector3(0, 0, 0));
        c->setAngularUpperLimit(btVector3(0, 0, 0));
        j.constraint = std::move(c);
    }
    // Bullet's default 0.2 lets a held body sag by centimetres under gravity at 0.02 s steps;
    // the common engines' fixed joints are much stiffer.
    for (int axis = 0; axis < 6; ++axis)
        j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, kJointErp, axis);
    // A joint between bodies that forces cannot move has nothing to solve; leaving it out is
    // what makes a kinematic body held to the world harmless.
    const bool acts = a.kind == ActorKind::Dynamic || (b && b->kind == ActorKind::Dynamic);
    if (acts) {
        world_->addConstraint(j.constraint.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
        j.inWorld = true;
    }
}

void BulletServer::eraseJoint(Joint& j) {
    dropConstraint(j);
    if (Actor* a = actors_.get(j.body)) std::erase(a->joints, j.id);
    if (Actor* b = actors_.get(j.connected)) std::erase(b->joints, j.id);
    joints_.erase(j.id);
}

JointId BulletServer::createFixedJoint(BodyId body, BodyId connected) {
    Actor* a = findRigid(body, "createFixedJoint");
    if (!a) return {};
    Actor* b = nullptr;
    if (connected) {
        b = findRigid(connected, "createFixedJoint");
        if (!b) return {};
        if (b == a) {
            std::fprintf(stderr, "physics: createFixedJoint: a body cannot be joined to itself\n");
            return {};
        }
    }
    auto owned = std::make_unique<Joint>();
    Joint& j = *owned;
    j.body = body;
    j.connected = connected;
    j.relative = b ? b->poseTransform().inverse() * a->poseTransform() : a->poseTransform();
    j.id = joints_.insert(std::move(owned));
    a->joints.push_back(j.id);
    if (b) b->joints.push_back(j.id);
    buildConstraint(j);
    return j.id;
}

void BulletServer::setConnectedBody(JointId id, BodyId connected) {
    Joint* j = findJoint(id, "setConnectedBody");
    if (!j) return;
    Actor& a = *actors_.get(j->body);
    Actor* b = nullptr;
    if (connected) {
        b = findRigid(connected, "setConnectedBody");
        if (!b) return;
        if (b == &a) {
            std::fprintf(stderr, "physics: setConnectedBody: a body cannot be joined to itself\n");
            return;
        }
    }
    dropConstraint(*j);
    if (Actor* old = actors_.get(j->connected)) std::erase(old->joints, id);
    j->connected = connected;
    j->relative = b ? b->poseTransform().inverse() * a.poseTransform() : a.poseTransform();
    if (b) b->joints.push_back(id);
    buildConstraint(*j);
}

BodyId BulletServer::connectedBody(JointId id) const {
    const Joint* j = findJoint(id, "connectedBody");
    return j ? j->connected : BodyId{};
}

void BulletServer::destroyJoint(JointId id) {
    if (Joint* j = findJoint(id, "destroyJoint")) eraseJoint(*j);
}

}  // namespace engine::physics_detail
