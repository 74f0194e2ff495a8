/*
 * Runs animators in whole 60 Hz frames and pins down what one step does and in which order. A test
 * builds a controller, puts it on an object, sets parameters or calls play, runs frames, then
 * reads the state, the normalized time and the recorded hook events. A step first runs the enter
 * hooks still owed to the entry state, then takes at most one transition, then advances the time.
 * Disabling pauses a run, while deactivating the object ends it, and the next run starts from the
 * entry state.
 */
#include <cmath>

#include "AnimationFixture.h"

namespace engine::test {
namespace {

using Events = std::vector<std::string>;

// ---------------------------------------------------------------- hooks and triggers

TEST_F(AnimationTest, EntryStateIsCurrentAtOnceAndItsEnterHooksRunOnTheFirstStep) {
    AnimatorControllerBuilder b;
    // With no entry() call the first declared state is the entry, here Idle. It is current as soon
    // as the animator is added, but its enter hook waits for a step.
    b.state("Idle", second(true)).hook(hook).state("Jump", second());
    Animator& a = animated(b.build());

    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_TRUE(hook->events.empty());
    frames(1);
    EXPECT_EQ(hook->events, Events{"enter:Idle"});
    frames(20);
    EXPECT_EQ(hook->events, Events{"enter:Idle"});
}

TEST_F(AnimationTest, TriggeredTransitionRunsExitThenEnterAndConsumesTheTrigger) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).hook(hook).state("Jump", second(true)).hook(hook);
    b.transition("Idle", "Jump").onTrigger("jump");
    b.transition("Jump", "Idle").onTrigger("jump");
    Animator& a = animated(b.build());
    frames(1);

    a.setTrigger("jump");
    frames(1);
    EXPECT_TRUE(a.isInState("Jump"));
    EXPECT_EQ(hook->events, (Events{"enter:Idle", "exit:Idle", "enter:Jump"}));
    // Still set, the trigger would bounce straight back to Idle.
    frames(10);
    EXPECT_TRUE(a.isInState("Jump"));
    EXPECT_EQ(hook->count("enter:Jump"), 1);
}

TEST_F(AnimationTest, TriggerStaysSetUntilATransitionTestsIt) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).state("Wave", second(true)).state("Jump", second());
    b.transition("Wave", "Jump").onTrigger("jump");
    Animator& a = animated(b.build());

    a.setTrigger("jump");  // Idle has no use for it
    frames(30);
    EXPECT_TRUE(a.isInState("Idle"));
    // play leaves the pending trigger alone, so Wave's transition finds it on the next step, 30
    // frames after it was set.
    a.play("Wave");
    frames(1);
    EXPECT_TRUE(a.isInState("Jump"));
}

TEST_F(AnimationTest, ResetTriggerClearsAPendingTrigger) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).state("Jump", second());
    b.transition("Idle", "Jump").onTrigger("jump");
    Animator& a = animated(b.build());

    a.setTrigger("jump");
    a.resetTrigger("jump");
    frames(5);
    EXPECT_TRUE(a.isInState("Idle"));
}

TEST_F(AnimationTest, BoolConditionsFollowTheValueAndAreNotConsumed) {
    AnimatorControllerBuilder b;
    // The default has to be true: with "grounded" off, the any-state transition would move to Fall
    // on the first step.
    b.boolean("grounded", true);
    b.state("Idle", second(true)).state("Run", second(true)).state("Fall", second(true));
    b.transition("Idle", "Run").whenBool("run", true).whenBool("grounded", true);
    b.transition("Run", "Idle").whenBool("run", false);
    b.transitionFromAny("Fall").whenBool("grounded", false);
    Animator& a = animated(b.build());

    EXPECT_TRUE(a.getBool("grounded"));
    EXPECT_FALSE(a.getBool("run"));
    a.setBool("run", true);
    frames(1);
    EXPECT_TRUE(a.isInState("Run"));
    // The value is still true after the transition has tested it. Had it been used up like a
    // trigger, Run would fall back to Idle here.
    frames(10);
    EXPECT_TRUE(a.isInState("Run"));
    EXPECT_TRUE(a.getBool("run"));

    a.setBool("run", false);
    frames(1);
    EXPECT_TRUE(a.isInState("Idle"));

    // Both conditions must hold: "run" alone is not enough once "grounded" is off.
    a.setBool("grounded", false);
    frames(1);
    EXPECT_TRUE(a.isInState("Fall"));
}

TEST_F(AnimationTest, AnyStateTransitionsComeFirstAndOneTransitionIsTakenPerStep) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).state("A", second(true)).state("B", second(true));
    b.state("C", second(true));
    b.transition("Idle", "A").onTrigger("go");
    b.transitionFromAny("B").onTrigger("go");
    b.transition("B", "C");  // no condition: leaves B on the next step
    Animator& a = animated(b.build());

    // Both transitions match "go". The any-state one is tested before Idle's own although it is
    // declared later, so B wins. B's exit has no condition, yet it waits for the second frame
    // because the first step has already taken its transition.
    a.setTrigger("go");
    frames(1);
    EXPECT_TRUE(a.isInState("B"));
    frames(1);
    EXPECT_TRUE(a.isInState("C"));
}

TEST_F(AnimationTest, FirstMatchingTransitionInDeclarationOrderWins) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).state("A", second(true)).state("B", second(true));
    b.transition("Idle", "A").onTrigger("a");
    b.transition("Idle", "B").onTrigger("b");
    Animator& a = animated(b.build());

    a.setTrigger("b");
    // The triggers are set in the opposite order to the transitions, so reaching A shows that
    // declaration order decides and not the order of the calls.
    a.setTrigger("a");
    frames(1);
    EXPECT_TRUE(a.isInState("A"));
}

TEST_F(AnimationTest, AnyStateTransitionIntoTheCurrentStateRestartsIt) {
    AnimatorControllerBuilder b;
    b.state("Spin", second(true)).hook(hook);
    b.transitionFromAny("Spin").onTrigger("again");
    Animator& a = animated(b.build());
    frames(30);
    // Makes sure the state is well under way, at about 0.5, so that the small time read below can
    // come from nothing but a restart.
    ASSERT_GT(a.normalizedTime(), 0.4);

    a.setTrigger("again");
    frames(1);
    // The restart sets the time to 0 and the same step then advances it by one frame, 1/60 of the
    // one-second clip.
    EXPECT_NEAR(a.normalizedTime(), 1.0 / 60, 1e-6);
    EXPECT_EQ(hook->events, (Events{"enter:Spin", "exit:Spin", "enter:Spin"}));
}

// ---------------------------------------------------------------- time, end, speed

TEST_F(AnimationTest, OneShotStateLeavesAfterItsEnd) {
    AnimatorControllerBuilder b;
    b.state("Jump", second()).state("Idle", second(true));
    b.transition("Jump", "Idle").afterEnd();
    Animator& a = animated(b.build());

    frames(59);
    EXPECT_TRUE(a.isInState("Jump"));
    EXPECT_LT(a.normalizedTime(), 1.0);
    frames(1);  // the end is reached by this frame's advance...
    EXPECT_TRUE(a.isInState("Jump"));
    // Sixty added steps of 1/60 need not sum to exactly 1, hence the tolerance.
    EXPECT_NEAR(a.normalizedTime(), 1.0, 1e-5);
    frames(1);  // ...and the transition taken at the start of the next step
    EXPECT_TRUE(a.isInState("Idle"));
}

TEST_F(AnimationTest, LoopingStateWithEndConditionWaitsForTheEndOfTheCurrentLoop) {
    AnimatorControllerBuilder b;
    b.state("Loop", second(true)).state("Next", second(true));
    b.transition("Loop", "Next").onTrigger("go").afterEnd();
    Animator& a = animated(b.build());

    frames(90);  // past one loop with no trigger: keeps looping
    EXPECT_TRUE(a.isInState("Loop"));
    // Normalized time keeps counting across loops: 90 frames of a one-second clip give 1.5, not
    // 0.5.
    EXPECT_NEAR(a.normalizedTime(), 1.5, 1e-4);

    // The trigger comes at 1.5. The loop end already passed at 1.0 does not satisfy the end
    // condition, so the state waits for 2.0, reached 30 frames later, and leaves on the step after
    // that.
    a.setTrigger("go");
    frames(30);  // the second loop ends on this frame
    EXPECT_TRUE(a.isInState("Loop"));
    frames(1);
    EXPECT_TRUE(a.isInState("Next"));
}

// The three factors multiply, so framesToEnd is 60 / (animatorSpeed * stateSpeed * timeScale). For
// 0.5, 4 and 1 the product is 2, which gives 30 frames; for 1, 1 and 0.5 it gives 120.
struct SpeedCase {
    float animatorSpeed;
    float stateSpeed;
    float timeScale;
    int framesToEnd;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from AnimationTest.
class SpeedTest : public AnimationTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, OneSecondClipEndsAfterItsScaledLength) {
    const SpeedCase c = GetParam();
    AnimatorControllerBuilder b;
    b.state("Jump", second()).speed(c.stateSpeed).state("Idle", second(true));
    b.transition("Jump", "Idle").afterEnd();
    Animator& a = animated(b.build());
    a.setSpeed(c.animatorSpeed);
    world.clock().setTimeScale(c.timeScale);

    frames(c.framesToEnd - 1);
    // One frame before the end the slowest case still lacks 1/120 of the clip, so a margin of 1e-3
    // tells a missing frame from rounding.
    EXPECT_LT(a.normalizedTime(), 1.0 - 1e-3);
    frames(1);
    EXPECT_NEAR(a.normalizedTime(), 1.0, 1e-5);
    EXPECT_TRUE(a.isInState("Jump"));
    frames(1);
    EXPECT_TRUE(a.isInState("Idle"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedTest,
                         ::testing::Values(SpeedCase{1, 1, 1, 60},  // plain
                                           SpeedCase{2, 1, 1, 30},  // animator at 2: 0.5 s
                                           SpeedCase{1, 2, 1, 30},  // the state's own speed
                                           SpeedCase{0.5f, 4, 1, 30},
                                           SpeedCase{1, 1, 0.5f, 120}));  // slow motion

TEST_F(AnimationTest, SpeedZeroFreezesTimeButTriggersStillWork) {
    AnimatorControllerBuilder b;
    b.state("Aim", second(true)).state("Kick", second());
    b.transition("Aim", "Kick").onTrigger("kick");
    Animator& a = animated(b.build());
    frames(12);
    a.setSpeed(0);
    const double frozen = a.normalizedTime();
    frames(30);
    EXPECT_DOUBLE_EQ(a.normalizedTime(), frozen);

    a.setTrigger("kick");
    frames(1);
    EXPECT_TRUE(a.isInState("Kick"));
    // The transition is taken at speed 0, but the new state then stays at exactly 0, since the
    // speed belongs to the animator and carries over into Kick.
    EXPECT_DOUBLE_EQ(a.normalizedTime(), 0.0);
}

// ---------------------------------------------------------------- play

TEST_F(AnimationTest, PlaySwitchesAtOnceAndRestartsTheState) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).hook(hook).state("Dab", second()).hook(hook);
    Animator& a = animated(b.build());
    frames(30);

    a.play("Dab");
    EXPECT_TRUE(a.isInState("Dab"));
    EXPECT_DOUBLE_EQ(a.normalizedTime(), 0.0);
    // No frame has run since play, so the exit and enter hooks must have run inside the call.
    EXPECT_EQ(hook->events, (Events{"enter:Idle", "exit:Idle", "enter:Dab"}));

    frames(30);
    // Playing the state that is already current counts as leaving and entering it again, so both
    // of its hooks fire and the time returns to 0.
    a.play("Dab");
    EXPECT_DOUBLE_EQ(a.normalizedTime(), 0.0);
    EXPECT_EQ(hook->count("exit:Dab"), 1);
    EXPECT_EQ(hook->count("enter:Dab"), 2);
}

TEST_F(AnimationTest, PlayOfAnUnknownStateChangesNothing) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).hook(hook);
    Animator& a = animated(b.build());
    frames(30);
    const double t = a.normalizedTime();

    // An unknown name is turned down before the current state is left: no exit hook runs and the
    // time goes on from where it was.
    a.play("Nope");
    EXPECT_TRUE(a.isInState("Idle"));
    EXPECT_DOUBLE_EQ(a.normalizedTime(), t);
    EXPECT_EQ(hook->events, Events{"enter:Idle"});
}

TEST_F(AnimationTest, PlayBeforeTheFirstStepEntersOnlyThePlayedState) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).hook(hook).state("Dab", second()).hook(hook);
    Animator& a = animated(b.build());

    // Idle is current here but its enter hook has not run yet. Replacing it now must give neither
    // an enter nor an exit event for Idle.
    a.play("Dab");
    frames(1);
    EXPECT_EQ(hook->events, Events{"enter:Dab"});
}

// ---------------------------------------------------------------- hooks that drive the machine

TEST_F(AnimationTest, HookMayPlayAnotherStateAndTheLastRequestWins) {
    AnimatorControllerBuilder b;
    auto bounceBack =
        std::make_shared<ActionHook>([](Animator& a, const std::string&) { a.play("Idle"); });
    b.state("Idle", second(true)).hook(hook);
    // Hooks of a state run in the order they were added. The recorder comes first, so
    // "enter:Bounce" is noted before bounceBack asks for Idle.
    b.state("Bounce", second()).hook(hook).hook(bounceBack);
    b.transition("Idle", "Bounce").onTrigger("bounce");
    Animator& a = animated(b.build());

    a.setTrigger("bounce");
    // This single frame enters Idle, takes the trigger to Bounce, and then carries out the hook's
    // request, which leaves Bounce and enters Idle again.
    frames(1);
    EXPECT_TRUE(a.isInState("Idle"));
    EXPECT_EQ(hook->events,
              (Events{"enter:Idle", "exit:Idle", "enter:Bounce", "exit:Bounce", "enter:Idle"}));
}

TEST_F(AnimationTest, HooksThatSwitchForeverAreStopped) {
    AnimatorControllerBuilder b;
    auto toB = std::make_shared<ActionHook>([](Animator& a, const std::string&) { a.play("B"); });
    auto toA = std::make_shared<ActionHook>([](Animator& a, const std::string&) { a.play("A"); });
    // Entering A plays B and entering B plays A, so the chain has no natural end and the animator
    // has to cut it off. The test leaves open which of the two states it stops in.
    b.state("A", second()).hook(toB).state("B", second()).hook(toA);
    Animator& a = animated(b.build());

    frames(2);  // returns at all
    EXPECT_TRUE(a.isInState("A") || a.isInState("B"));
}

TEST_F(AnimationTest, HookThatDeactivatesItsObjectEndsTheRun) {
    AnimatorControllerBuilder b;
    auto hide = std::make_shared<ActionHook>(
        [](Animator& a, const std::string&) { a.object().setActive(false); });
    // The hiding hook stands before the recorder on purpose of the check below: the recorder would
    // note "enter:Hide" if the remaining hooks still ran after the object was switched off.
    b.state("Idle", second(true)).hook(hook).state("Hide", second()).hook(hide).hook(hook);
    b.transition("Idle", "Hide").onTrigger("hide");
    Animator& a = animated(b.build());

    a.setTrigger("hide");
    frames(1);
    EXPECT_FALSE(a.object().activeSelf());
    // The second hook of Hide never saw its state: the run ended inside the first.
    EXPECT_EQ(hook->events, (Events{"enter:Idle", "exit:Idle"}));
    // The animator is back at its entry state while the object is still inactive. The enter hook
    // for that new run comes later, on the first step after reactivation, which makes the count
    // two.
    EXPECT_TRUE(a.isInState("Idle"));
    frames(3);
    a.object().setActive(true);
    frames(1);
    EXPECT_EQ(hook->count("enter:Idle"), 2);
}

// ---------------------------------------------------------------- enabling and activation

TEST_F(AnimationTest, DisabledAnimatorHoldsStill) {
    AnimationClip move(1.0f, false);
    move.position("", {{0, Vec3(0)}, {1, Vec3(10, 0, 0)}});
    AnimatorControllerBuilder b;
    b.state("Move", move).hook(hook).state("Other", second());
    b.transition("Move", "Other").onTrigger("go");
    Animator& a = animated(b.build());
    frames(15);
    const double t = a.normalizedTime();
    const Vec3 p = a.object().localPosition();

    a.setEnabled(false);
    // A trigger set while the animator is disabled is kept, and the first step after enabling uses
    // it.
    a.setTrigger("go");
    frames(30);
    EXPECT_DOUBLE_EQ(a.normalizedTime(), t);
    EXPECT_EQ(a.object().localPosition(), p);
    EXPECT_TRUE(a.isInState("Move"));

    a.setEnabled(true);
    frames(1);
    EXPECT_TRUE(a.isInState("Other"));
    // One "enter:Move" shows that enabling resumed the old run instead of starting a new one.
    // Other has no hook, so the list ends with the exit.
    EXPECT_EQ(hook->events, (Events{"enter:Move", "exit:Move"}));
}

TEST_F(AnimationTest, AnimatorDisabledFromTheStartRunsNoHooksUntilEnabled) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).hook(hook);
    Animator& a = animated(b.build());
    a.setEnabled(false);
    // Frames that pass while the animator is disabled do not use up the owed enter hook; it still
    // runs once on the first enabled step.
    frames(10);
    EXPECT_TRUE(hook->events.empty());
    a.setEnabled(true);
    frames(1);
    EXPECT_EQ(hook->events, Events{"enter:Idle"});
}

TEST_F(AnimationTest, DeactivatingAndReactivatingRestartsFromEntryWithParametersCleared) {
    AnimatorControllerBuilder b;
    b.boolean("sprint");
    b.boolean("calm", true);
    b.trigger("unused");
    b.state("Idle", second(true)).hook(hook).state("Sprint", second(true)).hook(hook);
    b.transition("Idle", "Sprint").whenBool("sprint", true);
    GameObject& parent = world.createObject("Holder");
    // The animator sits below Holder, so the reset has to follow from the parent's activation and
    // not just from the object's own flag.
    Animator& a = animated(b.build(), &parent);
    a.setSpeed(0.5f);

    a.setBool("sprint", true);
    // "calm" defaults to true, so turning it off shows that a restart brings back the declared
    // defaults rather than setting every bool to false.
    a.setBool("calm", false);
    frames(20);
    ASSERT_TRUE(a.isInState("Sprint"));

    parent.setActive(false);
    frames(10);
    parent.setActive(true);
    // Read before a further frame has run, so the state and the parameters must already be reset
    // once the parent is active again.
    EXPECT_TRUE(a.isInState("Idle"));
    EXPECT_FALSE(a.getBool("sprint"));
    EXPECT_TRUE(a.getBool("calm"));
    EXPECT_FLOAT_EQ(a.speed(), 0.5f);  // a setting, not a parameter
    frames(1);
    EXPECT_TRUE(a.isInState("Idle"));
    // At speed 0.5 one frame advances the one-second clip by 0.5/60.
    EXPECT_NEAR(a.normalizedTime(), 0.5 / 60, 1e-6);
    // No exit hook for the abandoned run; a fresh entry.
    EXPECT_EQ(hook->events, (Events{"enter:Idle", "exit:Idle", "enter:Sprint", "enter:Idle"}));
}

TEST_F(AnimationTest, PlayOnAnInactiveObjectIsIgnored) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).state("Dab", second());
    Animator& a = animated(b.build());
    a.object().setActive(false);
    // The request is dropped, not stored: after reactivation the animator is in Idle and not in
    // Dab.
    a.play("Dab");
    a.object().setActive(true);
    EXPECT_TRUE(a.isInState("Idle"));
}

// ---------------------------------------------------------------- copies and fields

TEST_F(AnimationTest, TemplateCopiesShareTheControllerButRunOnTheirOwn) {
    AnimationClip wave(1.0f, false);
    wave.position("Arm", {{0, Vec3(0)}, {1, Vec3(0, 2, 0)}});
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).hook(hook).state("Wave", wave);
    b.transition("Idle", "Wave").onTrigger("wave");

    GameObject& tpl = world.createTemplate("Figure");
    world.createTemplate("Arm", &tpl);
    Animator& original = tpl.addComponent<Animator>(b.build());

    GameObject& one = world.instantiate(tpl);
    GameObject& two = world.instantiate(tpl);
    Animator* a1 = one.getComponent<Animator>();
    Animator* a2 = two.getComponent<Animator>();
    ASSERT_TRUE(a1 && a2);
    // The copies point to the very controller object the template uses. State, time and parameters
    // belong to each animator, so the trigger on one copy leaves the other in Idle.
    EXPECT_EQ(a1->controller().get(), original.controller().get());
    EXPECT_EQ(a2->controller().get(), original.controller().get());

    a1->setTrigger("wave");
    frames(30);
    EXPECT_TRUE(a1->isInState("Wave"));
    EXPECT_TRUE(a2->isInState("Idle"));
    // The first step both takes the transition and advances Wave, so 30 frames bring Arm to about
    // half of its 2 units. One frame is worth 0.033, which the tolerance covers.
    EXPECT_NEAR(one.find("Arm")->localPosition().y, 1.0f, 0.05f);
    EXPECT_EQ(two.find("Arm")->localPosition(), Vec3(0));
    EXPECT_EQ(tpl.find("Arm")->localPosition(), Vec3(0));
    EXPECT_EQ(hook->count("enter:Idle"), 2);  // the template itself never runs
}

TEST_F(AnimationTest, CopyOfARunningAnimatorStartsFromEntry) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).state("Wave", second(true));
    b.transition("Idle", "Wave").onTrigger("wave");
    b.transition("Wave", "Idle").onTrigger("stop");
    Animator& a = animated(b.build());
    a.setTrigger("wave");
    frames(10);
    a.setTrigger("stop");  // pending on the original only

    // The original is in Wave with some time on it, so a copy in Idle at time 0 shows that the run
    // itself is not copied.
    Animator* copy = world.instantiate(a.object()).getComponent<Animator>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isInState("Idle"));
    EXPECT_DOUBLE_EQ(copy->normalizedTime(), 0.0);
    frames(1);
    EXPECT_TRUE(copy->isInState("Idle"));
    EXPECT_TRUE(a.isInState("Idle"));
}

TEST_F(AnimationTest, FieldsExposeStateEnabledAndSpeed) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).state("Dab", second());
    Animator& a = animated(b.build());
    a.play("Dab");
    a.setEnabled(false);
    a.setSpeed(1.5f);

    Fields f;
    a.describe(f);
    ASSERT_TRUE(f.field("state") && f.field("enabled") && f.field("speed"));
    EXPECT_EQ(std::get<std::string>((*f.field("state"))()), "Dab");
    EXPECT_EQ(std::get<bool>((*f.field("enabled"))()), false);
    EXPECT_DOUBLE_EQ(std::get<double>((*f.field("speed"))()), 1.5);
    // The fields hold getters, not stored values: the one fetched before reads the new state
    // without another describe. The switch also works while the animator is disabled.
    a.play("Idle");
    EXPECT_EQ(std::get<std::string>((*f.field("state"))()), "Idle");
}

// ---------------------------------------------------------------- misuse

TEST_F(AnimationTest, WrongParameterNamesAndKindsChangeNothing) {
    AnimatorControllerBuilder b;
    b.state("Idle", second(true)).state("Jump", second()).state("Run", second());
    b.transition("Idle", "Jump").onTrigger("jump");
    b.transition("Idle", "Run").whenBool("run", true);
    Animator& a = animated(b.build());

    // A call of the wrong kind must not set the parameter, or "jump" would fire its transition
    // during the frames below.
    a.setBool("jump", true);  // a trigger, not a bool
    a.setTrigger("run");      // a bool, not a trigger
    a.setTrigger("jmup");
    EXPECT_FALSE(a.getBool("jump"));
    EXPECT_FALSE(a.getBool("nothing"));
    frames(3);
    EXPECT_TRUE(a.isInState("Idle"));

    // Negative and NaN speeds are refused, and the earlier value, here the default of 1, stays.
    a.setSpeed(-1);
    a.setSpeed(std::nanf(""));
    EXPECT_FLOAT_EQ(a.speed(), 1.0f);
}

TEST_F(AnimationTest, AnimatorWithoutControllerOrStatesDoesNothing) {
    Animator& none = animated(nullptr);
    // A controller without states is a separate case from a null one: the animator has something
    // to read but no entry state to start in.
    Animator& empty = animated(AnimatorControllerBuilder().build());
    none.play("Idle");
    none.setTrigger("x");
    frames(3);
    EXPECT_EQ(none.currentStateName(), "");
    EXPECT_EQ(empty.currentStateName(), "");
    EXPECT_DOUBLE_EQ(empty.normalizedTime(), 0.0);
}

TEST_F(AnimationTest, BuilderLeavesOutWhatItCannotResolve) {
    AnimatorControllerBuilder b;
    b.boolean("flag");
    // The second "Idle" repeats a name and is left out, so two states remain.
    b.state("Idle", second(true)).state("Jump", second()).state("Idle", second());
    b.entry("Jump");
    b.transition("Jump", "Nowhere").afterEnd();
    // Dropping just the bad condition would leave a transition with none, and that would leave
    // Jump at once.
    b.transition("Jump", "Idle").onTrigger("flag");  // "flag" is a bool: left out entirely
    b.transitionFromAny("Idle").whenBool("flag", true).afterEnd();
    AnimatorControllerRef c = b.build();

    EXPECT_EQ(c->states().size(), 2u);
    EXPECT_EQ(c->states()[std::size_t(c->entryState())].name, "Jump");
    EXPECT_TRUE(c->transitionsFrom(c->stateIndex("Jump")).empty());
    ASSERT_EQ(c->anyStateTransitions().size(), 1u);

    Animator& a = animated(c);
    frames(90);  // past the end, but "flag" is false
    EXPECT_TRUE(a.isInState("Jump"));
    a.setBool("flag", true);
    // The end was passed at frame 60 and still counts for a one-shot state, so the flag is the
    // last condition missing and one step is enough.
    frames(1);
    EXPECT_TRUE(a.isInState("Idle"));
}

}  // namespace
}  // namespace engine::test
