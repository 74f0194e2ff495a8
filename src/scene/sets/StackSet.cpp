/*
 * Builds the swing and the stack: a bottom chair, a flicked chair joined to a pivot, a chair
 * template, the stack's holder, a plinth and the swing's rod. It then fills in the input control's
 * pointers, sets up the next chair's arrival and the dressing of the modes, and installs the stack
 * mode's rules. Order matters: the joint needs the chair's body, the look-alike borrows the
 * finished chair's mesh, and the dressing measures the post against the placed pivot. The
 * callbacks given to NextChair hold references to the input control and the controller, so both
 * must outlive it.
 */
#include <memory>

#include "effects/ModeDressing.h"
#include "effects/NextChair.h"
#include "effects/SwingArm.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/ImageWidget.h"
#include "play/ChairContact.h"
#include "play/ChairPaths.h"
#include "play/InputControl.h"
#include "play/stack/StackMode.h"
#include "scene/ChairBuilder.h"
#include "scene/Palette.h"
#include "scene/Tuning.h"
#include "scene/UiKit.h"
#include "scene/look/Look.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;

// A null object and an object without an ImageWidget both give white, so callers need not test for
// either.
engine::Color widgetColour(const GameObject* o) {
    const auto* image = o ? o->getComponent<engine::ImageWidget>() : nullptr;
    return image ? image->color : Color(1.0f);
}

// The next chair's arrival on the pivot and the marker that says when a press is taken.
void buildNextChair(World& w, InputControl& input, main& m, const GameObject& chair) {
    GameObject& ghost = w.createObject("NextChairGhost");
    // The look-alike is drawn with the chair's mesh parts and shared material but gets no body or
    // collider, so it cannot push anything. The chair must carry its renderer on its own root
    // object, as the result is used without a test.
    const auto* look = chair.getComponent<engine::MeshRenderer>();
    ghost.addComponent<engine::MeshRenderer>(look->parts(), look->sharedMaterial());
    ghost.setActive(false);

    // The marker goes on the canvas that holds the input control. If the input control has no
    // parent, no marker is made and NextChair receives null for both images.
    GameObject* canvas = input.object().parent();
    GameObject* marker = nullptr;
    GameObject* fill = nullptr;
    if (canvas) {
        marker =
            &ui::panel(w, *canvas, "HoldMarker", ui::at(0.5f, 0.17f, 96, 96), {1, 1, 1, 0.95f}, 48);
        fill = &ui::panel(w, *marker, "Fill", ui::at(0.5f, 0.5f, 64, 64), {1, 1, 1, 1}, 32);
        // Otherwise these images could catch presses meant for what lies beneath them.
        for (GameObject* o : {marker, fill})
            o->getComponent<engine::ImageWidget>()->raycastTarget = false;
        marker->setActive(false);
    }

    // On an object of its own: the look-alike it shows and hides is not always active.
    auto& next = w.createObject("NextChair").addComponent<NextChair>();
    next.ghost = &ghost;
    m.addListener(next);
    // The same pose buildStackSet gives the flicked chair, so the look-alike comes to rest exactly
    // where the real chair hangs.
    next.restPosition = tuning::kLaunchPosition;
    next.restRotation = engine::eulerToQuat(tuning::kLaunchEuler);
    next.marker = marker;
    next.markerFill = fill;
    // The throwing modes, whose presses the chair input takes or turns away.
    next.inRun = [&m] {
        return m.runInPlay() &&
               (m.mode == kStack || m.mode == kStairs || m.mode == kBounce || m.mode == kBottle);
    };
    next.locked = [&input] { return !input.touchAllowed; };
    // Only the stack's judgement has a known length; the other modes bring their chair back
    // in their own way.
    next.lockSeconds = [&input, &m] { return m.mode == kStack ? input.timeOut : 0.0f; };
    // After a contact a chair comes whatever the count. Without one it depends on the attempts:
    // with 1 left a chair still comes, with 0 none does.
    next.willArrive = [&input, &m] { return input.chairContact || m.attemptsLeft > 0; };
    next.nextColour = [&input, &m] {
        // Without a contact the colour stays that of the current chair, and the counter below is
        // not consulted.
        if (!input.chairContact) {
            const auto* r =
                input.chair ? input.chair->getComponent<engine::MeshRenderer>() : nullptr;
            return r ? r->tint() : Color(1.0f);
        }
        // A counter of -1 stands for no colour of its own, and the controller's unlocked colour is
        // used instead. Only this local copy changes, so asking for the colour leaves the input
        // control's counter as it was.
        int counter = input.stackChairColorCounter;
        if (counter == -1) counter = m.getUnlockedChairColor();
        // With five swatches, 0 to 4 are valid. A 5, a negative number or a missing group gives
        // white instead of reaching past the children.
        GameObject* swatches = input.chairColorsGroup;
        if (!swatches || counter < 0 || std::size_t(counter) >= swatches->childCount())
            return Color(1.0f);
        return widgetColour(swatches->child(std::size_t(counter)));
    };
}

}  // namespace

StackSet buildStackSet(World& w, InputControl& input, main& m) {
    const engine::PhysicsMaterialRef& chairMaterial = m.chairPhysMaterial;
    ChairSpec bottomSpec;
    // Only the flicked chair needs the trigger, which is looked up by path further down.
    bottomSpec.withContactTrigger = false;
    bottomSpec.colour = chairPalette()[0];
    bottomSpec.material = chairMaterial;
    GameObject& bottom = buildChair(w, "BottomChair", bottomSpec);
    bottom.setPositionAndRotation(tuning::kBottomChairPosition,
                                  engine::eulerToQuat(tuning::kBottomChairEuler));
    // The bottom chair is a free body, so hits and the weight above can shift or topple it.
    bottom.getComponent<engine::RigidBody>()->setKinematic(false);
    bottom.getComponent<engine::RigidBody>()->setSleepDelay(tuning::kBottomChairSleepDelay);

    ChairSpec flickSpec;
    flickSpec.colour = chairPalette()[0];
    flickSpec.material = chairMaterial;
    GameObject& chair = buildChair(w, "Chair", flickSpec);
    chair.setPositionAndRotation(tuning::kLaunchPosition,
                                 engine::eulerToQuat(tuning::kLaunchEuler));
    // The lookup is used without a test, so buildChair must have made a child at this path with a
    // ChairContact on it. Setting withContactTrigger to false in flickSpec would break this line.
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
    // While kinematic, the pivot is not turned by gravity or by the weight of the joined chair.
    pivotBody.setKinematic(true);
    pivotBody.setUseGravity(false);
    // Position is frozen on all three axes and rotation is not set here, so a pivot that is no
    // longer kinematic can turn but not drift away.
    engine::AxisFreeze freeze;
    freeze.position = glm::bvec3(true);
    pivotBody.setConstraints(freeze);
    // A fixed joint keeps the two bodies in their relative pose, so the chair and the pivot are
    // both placed before this line. Turning the pivot then carries the chair round it.
    pivot.addComponent<engine::FixedJoint>(chair.getComponent<engine::RigidBody>());

    GameObject& chairs = w.createObject("ChairsGroup");
    w.createObject("Stack", &chairs);

    // A plinth that rises behind the stack as it grows (modelled in centimetres, standing on
    // its local z axis).
    GameObject& boxBase = w.createObject("BoxBase");
    boxBase.setPositionAndRotation(tuning::kBottomChairPosition + Vec3(0.55f, 0, 0.0f),
                                   engine::eulerToQuat({-90, 0, 0}));
    // The turn of -90 degrees about x brings local z to world up, so the third factor, 32, sets
    // the height and the second, 28, the depth.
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
    // Until something is stacked, one chair is both the first and the lower one.
    input.firstChair = &bottom;
    input.lowerChair = &bottom;
    input.chairsGroup = &chairs;
    input.boxBase = &boxBase;
    input.pivot = &pivot;

    buildNextChair(w, input, m, chair);

    // The pivot's post and hub belong to the throwing modes; the post climbs with the pivot
    // up the stairs.
    auto& dressing = w.createObject("ModeDressing").addComponent<ModeDressing>();
    dressing.controller = &m;
    // One bit for each mode that shows these parts. The bottle mode is not among them, although
    // inRun in buildNextChair counts it as a throwing mode.
    const unsigned throwing = ModeDressing::modeBit(kStack) | ModeDressing::modeBit(kStairs) |
                              ModeDressing::modeBit(kBounce);
    // The post is found by name, so it must exist before this builder runs; otherwise its row is
    // simply left out. The offset is measured now: a post 1 below the pivot gives y = -1, and with
    // the pivot at height 5 it belongs at 4.
    if (GameObject* post = w.find("PivotPost"))
        dressing.rows.push_back(
            {post, nullptr, throwing, &pivot, post->position() - pivot.position()});
    // This row names the renderer instead of the object, so that hiding the hub leaves the pivot's
    // body and joint in place.
    dressing.rows.push_back({nullptr, pivot.getComponent<engine::MeshRenderer>(), throwing});

    auto rules = std::make_unique<StackMode>(input, m);
    input.stackMode = rules.get();
    m.modes.install(kStack, std::move(rules));
    // The values are matched to StackSet's fields by position. All six have the same type, so a
    // swapped pair would still compile.
    return {&chair, &chairTemplate, &bottom, &pivot, &chairs, &boxBase};
}

}  // namespace tumbleseat
