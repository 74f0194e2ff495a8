// The boss: a chunky figure of primitives, its animation and the hooks on its states.
#include <memory>
#include <vector>

#include "kick/KickHooks.h"
#include "kick/SeatBoss.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/MeshRenderer.h"
#include "scene/sets/kick/KickPieces.h"
#include "scene/sets/kick/KickTuning.h"

namespace tumbleseat {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::MeshKind;
using engine::Vec3;
using engine::World;

const Color kSuit{0.26f, 0.25f, 0.46f, 1};
const Color kTrousers{0.20f, 0.20f, 0.30f, 1};
const Color kShirt{0.97f, 0.97f, 0.95f, 1};
const Color kTie{0.90f, 0.20f, 0.22f, 1};
const Color kSkin{1.00f, 0.80f, 0.64f, 1};
const Color kDark{0.10f, 0.10f, 0.12f, 1};
const Color kGold{1.00f, 0.80f, 0.20f, 1};

engine::MeshPart part(MeshKind kind, Vec3 centre, Vec3 size) {
    if (kind == MeshKind::Cylinder) size.y /= 2;  // the cylinder is 2 tall
    return {kind,
            glm::translate(engine::Mat4(1.0f), centre) * glm::scale(engine::Mat4(1.0f), size)};
}

GameObject& node(World& w, GameObject& parent, const char* name, Vec3 at) {
    GameObject& o = w.createObject(name, &parent);
    o.setLocalPosition(at);
    return o;
}

// One colour of a limb or of the head: an object of its own under the node it moves with.
void skin(World& w, GameObject& parent, const char* name, Color colour,
          std::vector<engine::MeshPart> parts) {
    GameObject& o = w.createObject(name, &parent);
    o.addComponent<engine::MeshRenderer>(std::move(parts), engine::makeMaterial(name, colour));
}

// Every clip keys the same joints, so no state leaves a limb where another put it.
struct Pose {
    // The defaults are the standing pose. `bodyY` matches the height at which `buildBoss` places
    // the body, because the position track replaces that height as soon as a clip plays. Angles
    // are in degrees.
    float bodyY = 0.08f, bodyZ = 0, hips = 0, head = 0;
    float legL = 0, legR = 0, armL = 0, armR = 0, armSpread = 0;
    Vec3 bodyScale{1.0f};
};

// Splits whole poses into one track per joint. Each pose adds a key to all eight tracks at its
// time, even where a joint keeps its default, and that is what stops a limb from drifting in from
// another state. Keys are given in order of time, starting at 0 and ending at `length`.
std::shared_ptr<AnimationClip> clip(float length, bool loop,
                                    std::vector<std::pair<float, Pose>> keys) {
    auto c = std::make_shared<AnimationClip>(length, loop);
    std::vector<engine::Keyframe<Vec3>> body, scale, hips, head, legL, legR, armL, armR;
    for (auto& [t, p] : keys) {
        body.push_back({t, {0, p.bodyY, p.bodyZ}});
        scale.push_back({t, p.bodyScale});
        hips.push_back({t, {p.hips, 0, 0}});
        head.push_back({t, {p.head, 0, 0}});
        legL.push_back({t, {p.legL, 0, 0}});
        legR.push_back({t, {p.legR, 0, 0}});
        // The signs differ between the arms, so that one `armSpread` moves them as mirror images.
        armL.push_back({t, {p.armL, 0, -p.armSpread}});
        armR.push_back({t, {p.armR, 0, p.armSpread}});
    }
    // These paths start at the object with the animator and must match the node names in
    // `buildBoss`. The head and arms hang from the hips and tip with them; the legs hang from the
    // body and do not.
    c->position("Body", body).scale("Body", scale).eulerRotation("Body/Hips", hips);
    c->eulerRotation("Body/Hips/Head", head);
    c->eulerRotation("Body/LegL", legL).eulerRotation("Body/LegR", legR);
    c->eulerRotation("Body/Hips/ArmL", armL).eulerRotation("Body/Hips/ArmR", armR);
    return c;
}

// Starts from the rest pose and lets `f` change only what differs, so a field left out keeps its
// standing value.
Pose with(auto&& f) {
    Pose p;
    f(p);
    return p;
}

// Makes the poses, then the clips, then the states and the ways between them. Where one clip
// normally follows another, it opens with the pose that the other ended on: `ready` ends in the
// crouch that opens `jump`, and `jump` ends in the tuck that opens `seated`.
engine::AnimatorControllerRef bossController() {
    // Positive angles swing a limb backward (the boss faces its local +z) and tip the hips
    // forward.
    const Pose rest;
    // The first and last keys are the same pose, so the loop wraps without a jump.
    auto idle = clip(1.6f, true,
                     {{0, rest},
                      {0.8f, with([](Pose& p) {
                           p.bodyY = 0.05f;
                           p.armL = -4;
                           p.armR = 4;
                           p.armSpread = 6;
                       })},
                      {1.6f, rest}});
    // Wind-up by 0.35 s (where the kick halts while the magnitude is chosen), then the kick.
    auto kick = clip(0.9f, false,
                     {{0, rest},
                      {0.35f, with([](Pose& p) {
                           p.legR = 55;
                           p.hips = -8;
                           p.bodyZ = -0.1f;
                           p.armL = -35;
                           p.armR = 30;
                           p.armSpread = 15;
                       })},
                      {0.5f, with([](Pose& p) {
                           // From 55 behind to 95 in front, the leg sweeps 150 degrees in 0.15 s
                           // while the body lunges 0.65 forward.
                           p.legR = -95;
                           p.hips = -14;
                           p.bodyZ = 0.55f;
                           p.armL = 45;
                           p.armR = -40;
                           p.armSpread = 25;
                       })},
                      {0.9f, rest}});
    // Fists on the hips, watching the chair fly.
    const Pose watching = with([](Pose& p) {
        p.armSpread = 28;
        p.armL = -20;
        p.armR = -20;
        p.head = -6;
    });
    auto watch = clip(2.6f, false, {{0, rest}, {0.3f, watching}, {2.3f, watching}, {2.6f, rest}});
    // `s` is 1 or -1 and picks the leading leg. Each arm swings against the leg on its own side,
    // as in a real run.
    auto stride = [](float s) {
        return with([s](Pose& p) {
            p.legL = -50 * s;
            p.legR = 50 * s;
            p.armL = 55 * s;
            p.armR = -55 * s;
            p.hips = 14;
            p.bodyY = 0.14f;
        });
    };
    const Pose down = with([](Pose& p) { p.hips = 14; });
    // One loop is two steps, with both legs passing under the body at 0, 0.2 and 0.4 s.
    auto sprint = clip(
        0.4f, true, {{0, down}, {0.1f, stride(1)}, {0.2f, down}, {0.3f, stride(-1)}, {0.4f, down}});
    const Pose crouch = with([](Pose& p) {
        p.bodyY = 0.0f;
        p.hips = 18;
        p.legL = -22;
        p.legR = -22;
        p.armL = 50;
        p.armR = 50;
        p.armSpread = 10;
    });
    auto ready = clip(0.3f, false, {{0, rest}, {0.3f, crouch}});
    const Pose tuck = with([](Pose& p) {
        p.legL = -70;
        p.legR = -45;
        p.armL = -160;
        p.armR = -150;
        p.armSpread = 20;
        p.head = -10;
    });
    auto jump = clip(0.35f, false, {{0, crouch}, {0.35f, tuck}});
    // Sat down with the hips over the seat and the hands on the knees; up again after 0.93 s.
    const Pose sat = with([](Pose& p) {
        p.bodyZ = -0.2f;
        p.legL = -85;
        p.legR = -85;
        p.armL = -50;
        p.armR = -50;
        p.armSpread = 8;
        p.head = -4;
    });
    auto seated = clip(1.25f, false, {{0, tuck}, {0.15f, sat}, {0.93f, sat}, {1.25f, rest}});
    const Pose squash = with([](Pose& p) {
        p.bodyY = 0.02f;
        // Wider as it gets lower, so the figure keeps about its bulk: 1.12 * 0.86 * 1.12 is
        // roughly 1.08.
        p.bodyScale = {1.12f, 0.86f, 1.12f};
        p.armSpread = 30;
    });
    // Opens already squashed, with no blend from the tuck inside the clip, so the impact shows at
    // once. It holds for 0.12 s before the figure rises.
    auto land = clip(0.5f, false, {{0, squash}, {0.12f, squash}, {0.5f, rest}});

    engine::AnimatorControllerBuilder b;
    b.state("idle", idle).state("kick", kick);
    // Aiming reopens when the boss has watched the chair's flight (unless a sensor claimed
    // it first), long enough after the kick for any flight to reach a sensor.
    b.state("watch", watch).hook(std::make_shared<ResetBoss>());
    b.state("sprint", sprint).hook(std::make_shared<PauseSprint>());
    // `ready` and `jump` have no transition at their end. They are left only through a trigger or
    // by sprinting again, so the crouch and the tuck can last as long as the move needs.
    b.state("ready", ready).state("jump", jump).state("seated", seated).state("land", land);
    b.boolean("sprint");
    // Each trigger carries the name of the state it starts, and works from whatever state the boss
    // is in.
    for (const char* t : {"kick", "jump", "seated", "land"}) b.transitionFromAny(t).onTrigger(t);
    b.transition("kick", "watch").afterEnd();
    b.transition("watch", "idle").afterEnd();
    // `kick` and `seated` are missing from this list on purpose of order: a sprint asked for
    // during either waits until the clip has ended, and starts from `watch` or `idle` if the flag
    // is still set.
    for (const char* from : {"idle", "watch", "ready", "jump", "land"})
        b.transition(from, "sprint").whenBool("sprint", true);
    b.transition("sprint", "ready").whenBool("sprint", false);
    b.transition("seated", "idle").afterEnd();
    b.transition("land", "idle").afterEnd();
    return b.build();
}

}  // namespace

// Builds three levels: the holder, which carries the body, the trigger and the behaviour; the boss
// below it, which carries the animator; and the joints with their coloured parts. The holder is
// returned, since moving it takes all the rest along.
GameObject& buildBoss(World& w, GameObject& kickGroup) {
    GameObject& holder = w.createObject("BossParent", &kickGroup);
    holder.setLocalPosition({0, 1.4f, 0});
    auto& body = holder.addComponent<engine::RigidBody>(tuning::kBossMass);
    // Kinematic, so gravity and collisions do not move the boss while this is set.
    body.setKinematic(true);
    const Vec3 t = tuning::kBossTriggerSize;
    // The centre is worked out from the soles, at -1.45 + 0.08 = -1.37, plus half the height. The
    // box therefore stands on the sole level whatever its size: a height of 2 puts the centre at
    // -0.37.
    holder
        .addComponent<engine::Collider>(engine::Collider::box(t, {0, -1.45f + 0.08f + t.y / 2, 0}))
        .setTrigger(true);
    holder.addComponent<SeatBoss>();

    GameObject& boss = w.createObject("Boss", &holder);
    boss.setLocalPosition({0, -1.45f, 0.13f});
    // The figure is modelled facing +z, so this half turn makes it face the holder's -z. Its left
    // and right swap sides in the holder's space too.
    boss.setLocalEulerAngles({0, 180, 0});
    boss.addComponent<engine::Animator>(bossController());

    GameObject& figure = node(w, boss, "Body", {0, 0.08f, 0});
    GameObject& hips = node(w, figure, "Hips", {0, 0.95f, 0});
    skin(w, hips, "Suit", kSuit,
         {part(MeshKind::Box, {0, 0.42f, 0}, {0.92f, 0.78f, 0.6f}),
          part(MeshKind::Sphere, {0, 0.22f, 0.08f}, {0.9f, 0.62f, 0.62f}),
          part(MeshKind::Box, {0, 0.0f, 0}, {0.8f, 0.26f, 0.5f})});
    // The layers step forward so that none is buried: the suit's box ends at z 0.3, the shirt at
    // 0.32 and the tie at 0.355.
    skin(w, hips, "Shirt", kShirt, {part(MeshKind::Box, {0, 0.58f, 0.27f}, {0.3f, 0.42f, 0.1f})});
    skin(w, hips, "Tie", kTie,
         {part(MeshKind::Box, {0, 0.52f, 0.33f}, {0.1f, 0.42f, 0.05f}),
          part(MeshKind::Box, {0, 0.76f, 0.33f}, {0.14f, 0.08f, 0.06f})});
    skin(w, hips, "Belt", kDark, {part(MeshKind::Box, {0, 0.05f, 0.02f}, {0.84f, 0.08f, 0.52f})});

    GameObject& head = node(w, hips, "Head", {0, 0.86f, 0.02f});
    skin(w, head, "Face", kSkin,
         {part(MeshKind::Box, {0, 0.3f, 0}, {0.62f, 0.58f, 0.56f}),
          part(MeshKind::Sphere, {0, 0.22f, 0.3f}, {0.16f, 0.14f, 0.12f}),
          part(MeshKind::Sphere, {0.33f, 0.28f, 0}, {0.1f, 0.16f, 0.12f}),
          part(MeshKind::Sphere, {-0.33f, 0.28f, 0}, {0.1f, 0.16f, 0.12f})});
    skin(w, head, "Eyes", kShirt,
         {part(MeshKind::Sphere, {0.14f, 0.36f, 0.27f}, {0.18f, 0.2f, 0.08f}),
          part(MeshKind::Sphere, {-0.14f, 0.36f, 0.27f}, {0.18f, 0.2f, 0.08f})});
    // The pupils reach z 0.33, just in front of the whites, which end at 0.31.
    skin(w, head, "Features", kDark,
         {part(MeshKind::Sphere, {0.13f, 0.35f, 0.31f}, {0.08f, 0.1f, 0.04f}),
          part(MeshKind::Sphere, {-0.13f, 0.35f, 0.31f}, {0.08f, 0.1f, 0.04f}),
          // Frowning brows and a moustache: a boss, not a friend.
          part(MeshKind::Box, {0.15f, 0.49f, 0.29f}, {0.2f, 0.05f, 0.05f}),
          part(MeshKind::Box, {-0.15f, 0.49f, 0.29f}, {0.2f, 0.05f, 0.05f}),
          part(MeshKind::Box, {0, 0.13f, 0.29f}, {0.3f, 0.07f, 0.05f}),
          part(MeshKind::Box, {0, 0.58f, -0.02f}, {0.64f, 0.06f, 0.58f})});
    skin(w, head, "Crown", kGold,
         {part(MeshKind::Cylinder, {0, 0.68f, -0.02f}, {0.44f, 0.16f, 0.44f}),
          part(MeshKind::Box, {0.16f, 0.8f, 0.12f}, {0.07f, 0.12f, 0.07f}),
          part(MeshKind::Box, {-0.16f, 0.8f, 0.12f}, {0.07f, 0.12f, 0.07f}),
          part(MeshKind::Box, {0, 0.82f, -0.18f}, {0.07f, 0.14f, 0.07f})});

    for (float side : {1.0f, -1.0f}) {
        // The node is the shoulder, and the parts hang below it, so turning the node swings the
        // whole arm. The hand reaches 0.06 into the sleeve, which hides the joint.
        GameObject& arm = node(w, hips, side > 0 ? "ArmL" : "ArmR", {side * 0.56f, 0.74f, 0});
        skin(w, arm, "Sleeve", kSuit, {part(MeshKind::Box, {0, -0.28f, 0}, {0.24f, 0.62f, 0.28f})});
        skin(w, arm, "Hand", kSkin,
             {part(MeshKind::Sphere, {0, -0.66f, 0}, {0.26f, 0.26f, 0.26f})});
    }
    for (float side : {1.0f, -1.0f}) {
        // The shoe's sole lies 0.92 below this hip joint, which is itself 0.92 up, so the soles
        // are level with the body's origin. Change one and the other must follow.
        GameObject& leg = node(w, figure, side > 0 ? "LegL" : "LegR", {side * 0.22f, 0.92f, 0});
        skin(w, leg, "Trousers", kTrousers,
             {part(MeshKind::Box, {0, -0.4f, 0}, {0.3f, 0.76f, 0.32f})});
        skin(w, leg, "Shoe", kDark,
             {part(MeshKind::Box, {0, -0.84f, 0.08f}, {0.32f, 0.16f, 0.48f})});
    }

    // One capsule about the middle: however the boss turns in its jump, its feet never drag
    // on the platform it leaves.
    GameObject& solid = w.createObject("Solid", &boss);
    solid.setTag("boss");
    solid.addComponent<engine::Collider>(engine::Collider::capsule(0.48f, 2.1f, {0, 1.3f, 0}));
    return holder;
}

}  // namespace tumbleseat
