/*
 * Lays out the bounce mode's play set: a tilted trampoline with a frame under it, a target block
 * and a trigger volume for slow motion, all children of one group. The parts are placed in world
 * coordinates around the group's play position, and only then is the whole group lowered and
 * switched off. At the end the group is registered with both the input control and the controller,
 * and the mode's rules are moved into the controller's mode table.
 */
#include <memory>

#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/graphics/MeshRenderer.h"
#include "play/InputControl.h"
#include "play/bounce/BounceMode.h"
#include "play/bounce/BounceSlowMotion.h"
#include "scene/Palette.h"
#include "scene/Shapes.h"
#include "scene/Tuning.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

namespace {
using engine::GameObject;
using engine::Vec3;
}  // namespace

void buildBounceSet(engine::World& w, InputControl& input, main& m) {
    // Built in play position, then sent down out of sight: the menu starts in stack mode.
    GameObject& group = w.createObject("BounceGroup");
    // This has to come before the parts, since each of them adds its offset to group.position().
    group.setPosition({0, 1.11f, -1});
    auto pad = std::make_shared<engine::PhysicsMaterial>();
    pad.get()->setBounciness(tuning::kBouncePadBounciness);
    pad.get()->setFriction(tuning::kBouncePadFriction);
    const engine::Quat tilt = engine::eulerToQuat({tuning::kBouncePadTilt, 0, 0});
    GameObject& trampoline = solidBlock(w, "Pad", group.position() + tuning::kBouncePadCentre,
                                        tuning::kBouncePadSize, colours::kBouncePad, &group);
    trampoline.getComponent<engine::Collider>()->setMaterial(pad);
    trampoline.setRotation(tilt);
    // With the sizes as full extents, the frame sticks out 0.1 on each side of the pad. Its centre
    // is 0.12 lower and it is 0.12 thicker, so before the tilt its top lies 0.06 below the pad's.
    GameObject& frame =
        solidBlock(w, "PadFrame", group.position() + tuning::kBouncePadCentre - Vec3(0, 0.12f, 0),
                   tuning::kBouncePadSize + Vec3(0.2f, 0.12f, 0.2f), colours::kPivot, &group);
    frame.setRotation(tilt);
    GameObject& target = solidBlock(w, "Target", group.position() + tuning::kBounceTargetCentre,
                                    tuning::kBounceTargetSize, colours::kBounceTarget, &group);
    auto top = std::make_shared<engine::PhysicsMaterial>();
    top.get()->setBounciness(tuning::kBounceTargetBounciness);
    top.get()->setFriction(tuning::kBounceTargetFriction);
    target.getComponent<engine::Collider>()->setMaterial(top);

    GameObject& slow = w.createObject("SlowMotion", &group);
    slow.setPosition(group.position() + tuning::kSlowMotionCentre);
    slow.addComponent<engine::Collider>(engine::Collider::box(tuning::kSlowMotionSize))
        .setTrigger(true);
    slow.addComponent<BounceSlowMotion>();

    // The children follow their parent from y = 1.11 down to -7, so the layout above survives 8.11
    // lower.
    group.setPosition({0, -7, -1});
    group.setActive(false);
    input.bounceGroup = &group;
    m.sets.bounceGroup = &group;
    auto rules = std::make_unique<BounceMode>(input, m);
    // The plain pointer is taken before the move, because afterwards rules is empty and get()
    // would return null.
    input.bounceMode = rules.get();
    m.modes.install(kBounce, std::move(rules));
}

}  // namespace tumbleseat
