#include <memory>

#include "effects/SwingArm.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/MeshRenderer.h"
#include "play/ChairContact.h"
#include "play/ChairPaths.h"
#include "play/InputControl.h"
#include "play/stack/StackMode.h"
#include "scene/ChairBuilder.h"
#include "scene/Palette.h"
#include "scene/Tuning.h"
#include "scene/look/Look.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
}  // namespace

StackSet buildStackSet(World& w, InputControl& input, main& m) {
    const engine::PhysicsMaterialRef& chairMaterial = m.chairPhysMaterial;
    ChairSpec bottomSpec;
    bottomSpec.withContactTrigger = false;
    bottomSpec.colour = chairPalette()[0];
    bottomSpec.material = chairMaterial;
    GameObject& bottom = buildChair(w, "BottomChair", bottomSpec);
    bottom.setPositionAndRotation(tuning::kBottomChairPosition,
                                  engine::eulerToQuat(tuning::kBottomChairEuler));
    bottom.getComponent<engine::RigidBody>()->setKinematic(false);

    ChairSpec flickSpec;
    flickSpec.colour = chairPalette()[0];
    flickSpec.material = chairMaterial;
    GameObject& chair = buildChair(w, "Chair", flickSpec);
    chair.setPositionAndRotation(tuning::kLaunchPosition,
                                 engine::eulerToQuat(tuning::kLaunchEuler));
    chair.find(paths::kChairContactTrigger)->getComponent<ChairContact>()->inputControlRef = &input;

    ChairSpec templateSpec;
    templateSpec.asTemplate = true;
    templateSpec.material = chairMaterial;
    GameObject& chairTemplate = buildChair(w, "ChairTemplate", templateSpec);

    GameObject& pivot = w.createObject("Pivot");
    pivot.setPosition(tuning::kPivotPosition);
    pivot.addComponent<engine::MeshRenderer>(look::pivotParts(),
                                             look::metal("Pivot", colours::kPivotHub));
    auto& pivotBody = pivot.addComponent<engine::RigidBody>(tuning::kPivotMass);
    pivotBody.setKinematic(true);
    pivotBody.setUseGravity(false);
    engine::AxisFreeze freeze;
    freeze.position = glm::bvec3(true);
    pivotBody.setConstraints(freeze);
    pivot.addComponent<engine::FixedJoint>(chair.getComponent<engine::RigidBody>());

    GameObject& chairs = w.createObject("ChairsGroup");
    w.createObject("Stack", &chairs);

    // A plinth that rises behind the stack as it grows (modelled in centimetres, standing on
    // its local z axis).
    GameObject& boxBase = w.createObject("BoxBase");
    boxBase.setPositionAndRotation(tuning::kBottomChairPosition + Vec3(0.55f, 0, 0.0f),
                                   engine::eulerToQuat({-90, 0, 0}));
    boxBase.setLocalScale({37, 28, 32});
    boxBase.addComponent<engine::MeshRenderer>(look::pedestalParts(), look::pedestalMaterial());
    boxBase.setActive(false);

    GameObject& arm = w.createObject("SwingArm");
    GameObject& rod = w.createObject("Rod", &arm);
    rod.addComponent<engine::MeshRenderer>(engine::MeshKind::Cylinder,
                                           look::metal("Rod", colours::kPivot));
    auto& swing = arm.addComponent<SwingArm>();
    swing.pivot = &pivot;
    swing.rod = &rod;

    input.chair = &chair;
    input.chairTransform = &chair;
    input.chairPrefab = &chairTemplate;
    input.firstChair = &bottom;
    input.lowerChair = &bottom;
    input.chairsGroup = &chairs;
    input.boxBase = &boxBase;
    input.pivot = &pivot;

    auto rules = std::make_unique<StackMode>(input, m);
    input.stackMode = rules.get();
    m.modes.install(kStack, std::move(rules));
    return {&chair, &chairTemplate, &bottom, &pivot, &chairs, &boxBase};
}

}  // namespace tumbleseat
