#include <memory>
#include <string>

#include "bottle/BottleButtonControl.h"
#include "bottle/BottleMode.h"
#include "bottle/BottlePaths.h"
#include "bottle/GateSensor.h"
#include "bottle/ObjectInWater.h"
#include "bottle/OnDabEnd.h"
#include "bottle/PlatformDistances.h"
#include "bottle/TargetManager.h"
#include "effects/BottleParticlesManager.h"
#include "effects/SwingArm.h"
#include "game/Main.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "play/InputControl.h"
#include "scene/Palette.h"
#include "scene/SceneAssets.h"
#include "scene/Shapes.h"
#include "scene/sets/Sets.h"
#include "scene/sets/bottle/BottleLook.h"
#include "scene/sets/bottle/BottleTuning.h"

namespace tumbleseat {

namespace {

using engine::Collider;
using engine::Color;
using engine::GameObject;
using engine::MeshPart;
using engine::RigidBody;
using engine::Vec3;
using engine::World;
namespace look = bottlelook;
namespace tune = tuning::bottle;

GameObject& child(World& w, const char* name, GameObject& parent, const Vec3& at) {
    GameObject& o = w.createObject(name, &parent);
    o.setLocalPosition(at);
    return o;
}

engine::MeshRenderer& draw(GameObject& o, std::vector<MeshPart> parts, const char* material,
                           Color colour) {
    return o.addComponent<engine::MeshRenderer>(std::move(parts),
                                                engine::makeMaterial(material, colour));
}

// A floating island of the set: sand sides and a grass top, solid.
GameObject& island(World& w, const char* name, GameObject& parent, const Vec3& topCentre,
                   const Vec3& size) {
    GameObject& o = child(w, name, parent, topCentre);
    draw(o, {look::box({0, -size.y / 2, 0}, size)}, name, colours::kIslandSide);
    o.addComponent<Collider>(Collider::box(size, {0, -size.y / 2, 0}));
    GameObject& grass = child(w, "Grass", o, {0, 0, 0});
    draw(grass, {look::box({0, 0.005f, 0}, {size.x + 0.02f, 0.03f, size.z + 0.02f})}, "Grass",
         colours::kGrass);
    return o;
}

// Child 0: a chair figure with arms and eyes that the catapult throws; its seat collider is
// the one the target looks for.
GameObject& buildDabbingChair(World& w, GameObject& group) {
    GameObject& chair = child(w, "DabbingChair", group, {2.51f, 1.22f, -9.76f});
    chair.setEulerAngles({0, 180, 0});
    auto& body = chair.addComponent<RigidBody>(tune::kChairMass);
    body.setKinematic(true);
    body.setMaxAngularVelocity(tune::kChairSpinLimit);

    constexpr float kSeatY = 0.45f;
    GameObject& figure = child(w, "Figure", chair, {0, 0, 0});
    std::vector<MeshPart> parts{look::box({0, kSeatY, 0}, {0.46f, 0.06f, 0.46f}),
                                look::box({0, kSeatY + 0.24f, -0.215f}, {0.46f, 0.42f, 0.05f})};
    for (float x : {0.2f, -0.2f})
        for (float z : {0.2f, -0.2f})
            parts.push_back(look::box({x, kSeatY / 2, z}, {0.05f, kSeatY, 0.05f}));
    auto& figureLook = draw(figure, std::move(parts), "DabbingChair", look::colours::kFigure);
    // Arms hang from the back's top corners; they share the figure's material, so a new chair
    // colour reaches them too.
    const struct {
        const char* name;
        float x;
    } arms[] = {{"ArmLeft", 0.27f}, {"ArmRight", -0.27f}};
    for (const auto& a : arms) {
        GameObject& arm = child(w, a.name, figure, {a.x, kSeatY + 0.38f, -0.2f});
        arm.addComponent<engine::MeshRenderer>(
            std::vector<MeshPart>{look::box({0, -0.16f, 0}, {0.06f, 0.32f, 0.06f}),
                                  look::sphere({0, -0.33f, 0}, Vec3(0.09f))},
            figureLook.sharedMaterial());
    }
    GameObject& eyes = child(w, "Eyes", figure, {0, kSeatY + 0.3f, -0.185f});
    draw(eyes,
         {look::sphere({0.08f, 0, 0}, {0.07f, 0.09f, 0.03f}),
          look::sphere({-0.08f, 0, 0}, {0.07f, 0.09f, 0.03f})},
         "Eyes", look::colours::kEyes);

    GameObject& seat = child(w, "Seat", chair, {0, 0, 0});
    seat.addComponent<Collider>(Collider::box({0.46f, 0.08f, 0.46f}, {0, kSeatY, 0}));
    chair.addComponent<Collider>(
        Collider::box({0.46f, 0.42f, 0.05f}, {0, kSeatY + 0.24f, -0.215f}));
    chair.addComponent<Collider>(Collider::box({0.46f, kSeatY - 0.04f, 0.46f}, {0, kSeatY / 2, 0}));

    auto& animator = chair.addComponent<engine::Animator>(look::dabbingChair());
    animator.setEnabled(false);
    chair.addComponent<OnDabEnd>().setEnabled(false);
    return chair;
}

// Child 1: the floating platform with the catapult button on it (button at 1/0/0).
GameObject& buildButtonPlatform(World& w, GameObject& group, InputControl& input) {
    GameObject& platform = child(w, "ButtonPlatform", group, {-1, -0.1f, -3.7f});
    // The island's top is the platform's origin + 0.3.
    GameObject& base = child(w, "ButtonBase", platform, {0, 0.3f, 0});
    const float r = tune::kButtonRadius;
    draw(base, {look::cylinderY({0, 0.06f, 0}, r + 0.08f, 0.12f)}, "ButtonBase",
         look::colours::kButtonBase);
    base.addComponent<Collider>(Collider::cylinder(r + 0.08f, 0.12f, {0, 0.06f, 0}));
    GameObject& button = child(w, "Button", base, {0, 0.12f, 0});
    draw(button, {look::cylinderY({0, 0.05f, 0}, r, 0.1f)}, "Button", look::colours::kButtonCap);
    button.addComponent<Collider>(Collider::cylinder(r, 0.1f, {0, 0.05f, 0}));
    // The landing zone just above the cap, apart from it so that nothing at rest is inside.
    auto& zone = button.addComponent<Collider>(Collider::box(
        {2 * r, tune::kButtonZoneDepth, 2 * r}, {0, 0.105f + tune::kButtonZoneDepth / 2, 0}));
    zone.setTrigger(true);
    auto& control = button.addComponent<BottleButtonControl>();
    control.audioSource = input.audioSource;

    GameObject& slab = child(w, "Island", platform, {0, 0.3f, 0});
    draw(slab, {look::box({0, -0.5f, 0}, {1.7f, 1.0f, 1.7f})}, "Island", colours::kIslandSide);
    slab.addComponent<Collider>(Collider::box({1.7f, 1.0f, 1.7f}, {0, -0.5f, 0}));
    GameObject& grass = child(w, "Grass", slab, {0, 0, 0});
    draw(grass, {look::box({0, 0.005f, 0}, {1.72f, 0.03f, 1.72f})}, "Grass", colours::kGrass);
    return button;
}

// Child 2: a glass bottle with a label and a cap, its neck along its local z. Every collider
// sits on the bottle object itself, whose name the button and the water compare.
GameObject& buildBottle(World& w, GameObject& group) {
    GameObject& bottle = child(w, "bottle", group, {-1, 1.92f, -1.5f});
    bottle.setLocalEulerAngles({-90, 0, 0});
    auto& body = bottle.addComponent<RigidBody>(tune::kBottleMass);
    body.setAngularDrag(0.05f);
    body.setMaxAngularVelocity(tune::kBottleSpinLimit);
    auto material = std::make_shared<engine::PhysicsMaterial>();
    material->setBounciness(tune::kBottleBounciness);
    material->setFriction(tune::kBottleFriction);
    // One collider: each would enter the button on its own, and a second entry in the same
    // step would be judged after the first had already reset the bottle.
    bottle.addComponent<Collider>(Collider::box({0.24f, 0.24f, 0.61f}, {0, 0, 0.025f}))
        .setMaterial(material);
    draw(bottle,
         {look::cylinderZ({0, 0, -0.09f}, 0.12f, 0.38f),
          look::sphere({0, 0, 0.1f}, {0.24f, 0.24f, 0.16f}),
          look::cylinderZ({0, 0, 0.2f}, 0.05f, 0.2f)},
         "Glass", look::colours::kGlass);
    GameObject& label = child(w, "Label", bottle, {0, 0, 0});
    draw(label, {look::cylinderZ({0, 0, -0.1f}, 0.124f, 0.14f)}, "Label", look::colours::kLabel);
    GameObject& cap = child(w, "Cap", bottle, {0, 0, 0});
    draw(cap, {look::cylinderZ({0, 0, 0.32f}, 0.062f, 0.05f)}, "Cap", look::colours::kCap);

    auto& trail = bottle.addComponent<engine::ParticleSystem>();
    trail.startColor = look::colours::kGlass;
    trail.startSize = 0.08f;
    trail.startLifetime = 0.45f;
    trail.startSpeed = 0.15f;
    trail.rateOverTime = 0.0f;
    trail.rateOverDistance = 24.0f;
    // Off until a throw of a player who has shared the game switches it on.
    bottle.addComponent<BottleParticlesManager>();
    return bottle;
}

// Child 3: the catapult's arm on its hinge; it tips up 20 degrees about its x when it fires.
// Its child 0 is the block the chair rests on.
GameObject& buildCatapult(World& w, GameObject& group) {
    // The hinge stands at the arm's +z end; the chair sits at the far end, over the spring.
    GameObject& catapult = child(w, "Catapult", group, {2.51f, 1.12f, -9.2f});
    GameObject& block = child(w, "Arm", catapult, {0, 0, 0});
    block.addComponent<Collider>(Collider::box({0.8f, 0.1f, 1.1f}, {0, 0.05f, -0.55f}));
    draw(catapult,
         {look::box({0, 0.05f, -0.55f}, {0.8f, 0.1f, 1.1f}),
          look::box({0, 0.13f, -1.07f}, {0.8f, 0.06f, 0.06f}),
          look::cylinderX({0, 0, 0}, 0.07f, 0.9f)},
         "CatapultArm", look::colours::kCatapultWood);
    return catapult;
}

}  // namespace

GateSensor& buildBottleSet(World& w, InputControl& input, main& m, const SceneAssets& assets) {
    GameObject& group = w.createObject("BottleMode");
    group.setPosition(tune::kGroupPosition);

    GameObject& chair = buildDabbingChair(w, group);
    GameObject& button = buildButtonPlatform(w, group, input);
    GameObject& bottle = buildBottle(w, group);
    GameObject& catapult = buildCatapult(w, group);
    auto* bottleBody = bottle.getComponent<RigidBody>();
    auto* chairBody = chair.getComponent<RigidBody>();

    // The pivot the bottle hangs from while the finger is down, on a post at its side.
    GameObject& pivot = child(w, "BottlePivot", group, tune::kPivotPosition);
    pivot.setEulerAngles({-90, 0, -180});
    draw(pivot, {look::sphere({0, 0, 0}, Vec3(0.2f))}, "Pivot", colours::kPivot);
    auto& pivotBody = pivot.addComponent<RigidBody>(tune::kPivotMass);
    pivotBody.setKinematic(true);
    pivotBody.setUseGravity(false);
    pivotBody.setMaxAngularVelocity(100);
    engine::AxisFreeze freeze;
    freeze.position = glm::bvec3(true);
    pivotBody.setConstraints(freeze);
    pivot.addComponent<engine::FixedJoint>(bottleBody);
    GameObject& arm = child(w, "BottleArm", group, {0, 0, 0});
    GameObject& rod = child(w, "Rod", arm, {0, 0, 0});
    rod.addComponent<engine::MeshRenderer>(engine::MeshKind::Cylinder,
                                           engine::makeMaterial("Rod", colours::kPivot));
    auto& swing = arm.addComponent<SwingArm>();
    swing.pivot = &pivot;
    swing.rod = &rod;
    swing.grip = {0, 0, 0.3f};
    GameObject& post = child(w, "BottlePivotPost", group, tune::kPivotPosition);
    draw(post,
         {look::cylinderX({-0.25f, 0, 0}, 0.05f, 0.5f),
          look::cylinderY({-0.5f, -(tune::kPivotPosition.y + 0.3f) / 2, 0}, 0.08f,
                          tune::kPivotPosition.y + 0.3f)},
         "Post", colours::kPivot);

    // The target: the chair's seat arriving in it scores. Under it, the conveyor.
    GameObject& target = child(w, "Target", group, tune::kTargetCentre);
    auto& targetZone = target.addComponent<Collider>(Collider::box(tune::kTargetSize));
    targetZone.setTrigger(true);
    auto& targetManager = target.addComponent<TargetManager>();

    const float beltTop = tune::kTargetCentre.y - tune::kTargetSize.y / 2;
    GameObject& conveyor =
        child(w, "Conveyor", group, {tune::kTargetCentre.x, beltTop, tune::kTargetCentre.z});
    constexpr int kRollers = 5;
    const float beltLength = tune::kTargetSize.z + 0.5f;
    for (int i = 0; i < kRollers; ++i) {
        const float z = -beltLength / 2 + beltLength * (float(i) + 0.5f) / kRollers;
        GameObject& roller = child(w, "Roller", conveyor, {0, -0.12f, z});
        draw(roller, {look::cylinderX({0, 0, 0}, 0.1f, tune::kTargetSize.x + 0.1f)}, "Roller",
             look::colours::kBelt);
        GameObject& mark = child(w, "Mark", roller, {0, 0, 0});
        draw(mark, {look::box({0, 0.09f, 0}, {tune::kTargetSize.x + 0.12f, 0.04f, 0.06f})}, "Mark",
             look::colours::kBeltStripe);
    }
    draw(conveyor,
         {look::box({0, -0.03f, 0}, {tune::kTargetSize.x, 0.06f, beltLength}),
          look::box({0.7f, -0.5f, 0}, {0.1f, 1.0f, 0.1f}),
          look::box({-0.7f, -0.5f, 0}, {0.1f, 1.0f, 0.1f})},
         "Belt", look::colours::kBelt);
    conveyor.addComponent<Collider>(
        Collider::box({tune::kTargetSize.x, 0.06f, beltLength}, {0, -0.03f, 0}));
    GameObject& pad = child(w, "Pad", conveyor, {0, 0, 0});
    draw(pad, {look::cylinderY({0, 0.03f, 0}, 0.5f, 0.06f)}, "Pad", look::colours::kTargetPad);
    GameObject& ring = child(w, "Ring", pad, {0, 0, 0});
    draw(ring, {look::cylinderY({0, 0.035f, 0}, 0.3f, 0.062f)}, "Ring", look::colours::kTargetRing);
    auto& conveyorAnimator = conveyor.addComponent<engine::Animator>(look::conveyor(kRollers));
    conveyorAnimator.setEnabled(false);

    // The gate: a white frame behind the target; a chair that misses the target hits it.
    const float gateZ = tune::kTargetCentre.z + tune::kTargetSize.z / 2 + 0.35f;
    GameObject& gate = child(w, "Gate", group, {tune::kTargetCentre.x, beltTop, gateZ});
    gate.setTag("Gate");
    const float postHeight = 2.4f;
    std::vector<MeshPart> gateParts{
        look::box({0.8f, postHeight / 2, 0}, {0.12f, postHeight, 0.12f}),
        look::box({-0.8f, postHeight / 2, 0}, {0.12f, postHeight, 0.12f}),
        look::box({0, postHeight, 0}, {1.72f, 0.12f, 0.12f}),
        look::box({0, postHeight / 2, 0.1f}, {1.5f, postHeight, 0.03f})};
    draw(gate, gateParts, "Gate", look::colours::kGate);
    for (const MeshPart& p : gateParts)
        gate.addComponent<Collider>(
            Collider::box(Vec3(p.local[0][0], p.local[1][1], p.local[2][2]), Vec3(p.local[3])));
    auto& gateSensor = gate.addComponent<GateSensor>();

    // The water under the set: a bottle that falls in costs an attempt.
    GameObject& water = child(w, "BottleWater", group, {0.75f, -0.7f, -5.0f});
    water.addComponent<Collider>(Collider::box({30, 0.2f, 30}));
    auto& inWater = water.addComponent<ObjectInWater>();
    inWater.gateSensorRef = &gateSensor;
    gateSensor.water = &inWater;
    GameObject& spray = child(w, "Splash", water, {0, 0.1f, 0});
    auto& splash = spray.addComponent<engine::ParticleSystem>();
    splash.startColor = {0.85f, 0.95f, 1.0f, 0.9f};
    splash.startSize = 0.34f;
    splash.startSpeed = 3.0f;
    splash.gravityModifier = 0.4f;
    splash.startLifetime = 0.8f;
    splash.rateOverTime = 900;
    inWater.splash = &splash;
    inWater.splashSound = assets.splash;

    // Islands under the swing, the catapult and the target.
    // Under the post only: a bottle let go at once falls past it into the water.
    island(w, "SwingIsland", group, {-1.9f, 0.0f, tune::kPivotPosition.z}, {1.0f, 0.7f, 1.0f});
    island(w, "CatapultIsland", group, {2.51f, 0.0f, -9.6f}, {1.6f, 0.7f, 1.8f});
    GameObject& stand = child(w, "CatapultStand", group, {2.51f, 0, -9.2f});
    draw(stand,
         {look::box({0.42f, 0.56f, 0}, {0.08f, 1.12f, 0.2f}),
          look::box({-0.42f, 0.56f, 0}, {0.08f, 1.12f, 0.2f}),
          look::box({0, 0.3f, -0.55f}, {0.7f, 0.6f, 0.7f})},
         "CatapultFrame", look::colours::kCatapultFrame);
    GameObject& spring = child(w, "Spring", stand, {0, 0, 0});
    std::vector<MeshPart> coils;
    for (int i = 0; i < 4; ++i)
        coils.push_back(look::cylinderY({0, 0.66f + 0.1f * float(i), -0.55f}, 0.16f, 0.04f));
    draw(spring, std::move(coils), "Spring", look::colours::kSpring);

    auto& control = *button.getComponent<BottleButtonControl>();
    control.bottleButtonSound = assets.catapult;
    control.gateSensorRef = &gateSensor;

    gateSensor.dabbingChair = chairBody;
    gateSensor.catapult = &catapult;
    gateSensor.bottle = &bottle;
    gateSensor.bottlePivot = &pivot;
    gateSensor.inputControlRef = &input;
    gateSensor.bottleButtonCtrl = &control;
    gateSensor.mainRef = &m;
    gateSensor.targetCollider = &targetZone;

    targetManager.conveyorAnimator = &conveyorAnimator;
    targetManager.dabbingChairRigidbody = chairBody;
    targetManager.catapult = &catapult;
    targetManager.mainRef = &m;
    chair.getComponent<OnDabEnd>()->bottle = bottleBody;
    // The catapult's block is solid only once a run is over.
    catapult.find(paths::kCatapultBlock)->getComponent<Collider>()->setEnabled(false);

    input.bottleModeGroup = &group;
    m.sets.bottleModeGroup = &group;
    input.bottlePivot = &pivot;
    group.setActive(false);
    m.gateSensorRef = &gateSensor;
    m.modes.install(kBottle, std::make_unique<BottleMode>(input, gateSensor, m));
    return gateSensor;
}

}  // namespace tumbleseat
