#pragma once
// The game in bottle mode as its mode button leaves it, with the bottle set's pieces at hand.
#include <gtest/gtest.h>

#include "app/autoplay/BottleStage.h"
#include "bottle/BottleButtonControl.h"
#include "bottle/BottlePaths.h"
#include "bottle/GateSensor.h"
#include "bottle/ObjectInWater.h"
#include "bottle/OnDabEnd.h"
#include "bottle/PlatformDistances.h"
#include "bottle/TargetManager.h"
#include "game/ScreenPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/Collision.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/MeshRenderer.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {

class BottleFixture : public ::testing::Test {
public:
    GameFixture g;
    main& m = g.game();
    InputControl& in = g.input();
    GateSensor* gate = nullptr;
    BottleButtonControl* button = nullptr;
    engine::GameObject* bottle = nullptr;
    engine::GameObject* platform = nullptr;
    engine::RigidBody* chair = nullptr;
    ObjectInWater* water = nullptr;
    TargetManager* target = nullptr;

    BottleFixture() {
        stageBottleMode(g.world());
        g.frames(1);  // the set's start steps
        gate = m.gateSensorRef;
        button = gate->bottleButtonCtrl;
        bottle = gate->bottle;
        platform = in.bottleModeGroup->find(paths::kButtonPlatform);
        chair = gate->dabbingChair;
        water = g.world().findComponent<ObjectInWater>();
        target = g.world().findComponent<TargetManager>();
    }

    engine::Collider& bottleCollider() { return *bottle->getComponent<engine::Collider>(); }
    engine::Collider& seatCollider() {
        return *chair->object().find("Seat")->getComponent<engine::Collider>();
    }
    engine::Collider* catapultBlock() {
        return gate->catapult->find(paths::kCatapultBlock)->getComponent<engine::Collider>();
    }
    engine::RigidBody& bottleBody() { return *bottle->getComponent<engine::RigidBody>(); }

    /// A play press, as a finger on the play area; the state goes to "in run".
    void press() { g.host().pointerDown(*g.host().playAreaPoint()); }
    void release() { g.host().pointerUp(*g.host().playAreaPoint()); }

    /// What the engine does when the bottle reaches the water.
    void bottleInWater() {
        engine::Collision c;
        c.other = &bottleCollider();
        water->onCollisionEnter(c);
    }
    /// Something hits the gate.
    void gateHit() {
        engine::Collision c;
        c.other = &seatCollider();
        gate->onCollisionEnter(c);
    }
    /// The bottle enters the button standing at a local x angle (degrees).
    void bottleOnButton(float xDegrees) {
        bottle->setLocalEulerAngles({xDegrees, 0, 0});
        button->onTriggerEnter(bottleCollider());
    }
    /// A throw under way: pressed and released, so no new attempt may start. The bottle drops
    /// from where it was let go into the water, out of the way of what a test makes happen
    /// next (a real quick release lobs it toward the button).
    void throwBottle() {
        press();
        g.frames(2);
        release();
        bottleBody().setVelocity(engine::Vec3(0.0f));
        bottleBody().setAngularVelocity(engine::Vec3(0.0f));
        g.frames(1);
    }
};

}  // namespace tumbleseat::test
