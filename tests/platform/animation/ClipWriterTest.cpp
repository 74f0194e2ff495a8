/*
 * Checks that a playing clip reaches real objects. The fixture builds a small tree, play puts a
 * one-state controller on its root, and each test runs frames and reads positions, tints, activity
 * and behaviours back from the objects the track paths name. The tree is complete before the
 * animator is added, so a path that finds nothing is a deliberate case.
 */
#include "AnimationFixture.h"
#include "platform/graphics/MeshRenderer.h"

namespace engine::test {
namespace {

// Counts the enable and disable callbacks, which lets a test tell a real change from the same
// value written again.
class Spinner : public BehaviourOf<Spinner> {
public:
    const char* typeName() const override { return "Spinner"; }
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

void expectNear(const Vec3& got, const Vec3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

/// Rig -> [0] Base, [1] Arm (Spinner) -> [0] Hand (renderer), [2] Lid.
class TrackTest : public AnimationTest {
protected:
    // The creation order sets the child indexes that paths may use: "0" is Base, "1" is Arm and
    // "1/0" is Hand. The members rig and shared are initialized before this body runs, so it can
    // use both.
    TrackTest() {
        world.createObject("Base", &rig);
        GameObject& arm = world.createObject("Arm", &rig);
        spinner = &arm.addComponent<Spinner>();
        GameObject& hand = world.createObject("Hand", &arm);
        renderer = &hand.addComponent<MeshRenderer>(MeshKind::Box, shared);
        world.createObject("Lid", &rig);
    }

    Animator& play(AnimationClip clip) {
        AnimatorControllerBuilder b;
        b.state("Go", std::move(clip));
        return rig.addComponent<Animator>(b.build());
    }

    MaterialRef shared = makeMaterial("paint", Color(0, 0, 0, 1));
    GameObject& rig = world.createObject("Rig");
    Spinner* spinner = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(TrackTest, EveryPropertyIsWrittenWithInterpolationAtTheMidpoint) {
    AnimationClip clip(1.0f, false);
    // An empty path means the animator's own object. Other paths use child names or child indexes,
    // and both forms appear here.
    clip.position("", {{0, Vec3(0)}, {1, Vec3(2, 4, 6)}})
        .eulerRotation("1", {{0, Vec3(0)}, {1, Vec3(0, 90, 0)}})
        .scale("1/0", {{0, Vec3(1)}, {1, Vec3(3)}})
        .color("Arm/Hand", {{0, Color(0, 0, 0, 1)}, {1, Color(1, 0.5f, 0, 1)}})
        .rotation("Lid",
                  {{0, Quat(1, 0, 0, 0)}, {1, glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0))}})
        .active("0", {{0, true}, {0.5f, false}})
        .behaviourEnabled("1", "Spinner", {{0, false}, {0.5f, true}});
    play(std::move(clip));
    GameObject& base = *rig.find("Base");
    GameObject& arm = *rig.find("Arm");
    GameObject& hand = *rig.find("1/0");
    GameObject& lid = *rig.find("Lid");

    frames(29);  // just before the step keys
    EXPECT_TRUE(base.activeSelf());
    EXPECT_FALSE(spinner->enabled());
    // The track has given false on all 29 frames, yet onDisable ran once, because repeating the
    // same value causes no further callback.
    EXPECT_EQ(spinner->disables, 1);

    frames(1);  // 0.5 s
    expectNear(rig.localPosition(), Vec3(1, 2, 3));
    expectNear(arm.localEulerAngles(), Vec3(0, 45, 0), 0.05f);
    expectNear(hand.localScale(), Vec3(2));
    EXPECT_NEAR(renderer->tint().r, 0.5f, 1e-3f);
    EXPECT_NEAR(renderer->tint().g, 0.25f, 1e-3f);
    EXPECT_NEAR(lid.localEulerAngles().x, 45.0f, 0.05f);
    EXPECT_FALSE(base.activeSelf());
    EXPECT_TRUE(spinner->enabled());
    EXPECT_EQ(spinner->enables, 2);               // once on creation, once from the track
    EXPECT_EQ(shared->color, Color(0, 0, 0, 1));  // the renderer tinted its own copy

    frames(40);  // held at the end
    expectNear(rig.localPosition(), Vec3(2, 4, 6));
    expectNear(arm.localEulerAngles(), Vec3(0, 90, 0), 0.05f);
    expectNear(hand.localScale(), Vec3(3));
    EXPECT_NEAR(renderer->tint().r, 1.0f, 1e-4f);
}

TEST_F(TrackTest, ClipIsSampledEveryFrameButUnchangedValuesAreNotRewritten) {
    AnimationClip clip(0.5f, false);
    clip.position("", {{0, Vec3(0)}, {0.5f, Vec3(1, 0, 0)}});
    play(std::move(clip));
    frames(40);
    // The clip ended at 0.5 s, frame 30, so by frame 40 the sampled position no longer changes and
    // the version must stand still.
    const std::uint64_t version = rig.poseVersion();
    frames(5);
    EXPECT_EQ(rig.poseVersion(), version);

    rig.setLocalPosition(Vec3(9, 9, 9));  // game code moves it...
    frames(1);
    EXPECT_EQ(rig.localPosition(), Vec3(1, 0, 0));  // ...the clip still owns the property
}

TEST_F(TrackTest, LoopingClipWrapsToItsStart) {
    AnimationClip clip(1.0f, true);
    clip.position("", {{0, Vec3(0)}, {1, Vec3(4, 0, 0)}});
    play(std::move(clip));
    frames(75);  // 1.25 s
    // 1.25 s wraps to 0.25 s, a quarter of the way to 4.
    EXPECT_NEAR(rig.localPosition().x, 1.0f, 1e-3f);
}

TEST_F(TrackTest, MissingTargetsAreSkippedAndTheRestIsWritten) {
    AnimationClip clip(1.0f, false);
    // The tracks without a target come before Lid's, so Lid moving shows that each of them is
    // skipped alone and does not end the writing.
    clip.position("Ghost", {{0, Vec3(5)}})
        .color("Base", {{0, Color(1, 0, 0, 1)}})            // nothing to tint
        .behaviourEnabled("Base", "Spinner", {{0, false}})  // no such behaviour there
        .scale("7/3", {{0, Vec3(2)}})
        .position("Lid", {{0, Vec3(0)}, {1, Vec3(0, 0, 8)}});
    play(std::move(clip));
    frames(30);
    EXPECT_NEAR(rig.find("Lid")->localPosition().z, 4.0f, 1e-3f);
    EXPECT_TRUE(spinner->enabled());
}

TEST_F(TrackTest, ClipThatHidesItsOwnObjectStopsThereAndRestartsWhenShownAgain) {
    AnimationClip clip(1.0f, false);
    // Tracks are written in the order they were added. The active track comes first, so when it
    // hides the rig at 0.5 s, Lid's track in the same step is not reached.
    clip.active("", {{0, true}, {0.5f, false}})
        .position("Lid", {{0, Vec3(0)}, {1, Vec3(0, 10, 0)}});
    Animator& a = play(std::move(clip));
    frames(29);
    const float before = rig.find("Lid")->localPosition().y;
    // The first of these frames hides the rig and the second finds it inactive, so Lid stays at
    // its value from frame 29, about 4.83.
    frames(2);
    EXPECT_FALSE(rig.activeSelf());
    EXPECT_FLOAT_EQ(rig.find("Lid")->localPosition().y, before);  // the step stopped there

    rig.setActive(true);
    frames(1);  // a fresh run from time 0 keeps it shown
    EXPECT_TRUE(rig.activeSelf());
    EXPECT_TRUE(a.isInState("Go"));
    // One frame into the new run Lid is at 10/60, so the old time was dropped.
    EXPECT_NEAR(rig.find("Lid")->localPosition().y, 10.0f / 60, 1e-3f);
}

}  // namespace
}  // namespace engine::test
