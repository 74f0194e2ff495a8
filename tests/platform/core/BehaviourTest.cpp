// Behaviour steps: creation, start, per-frame and per-physics-step calls, enable and disable.
#include "CoreFixture.h"

using namespace engine;
using coretest::CoreTest;
using coretest::entriesEndingWith;
using coretest::indexOf;
using coretest::Log;
using coretest::Other;
using coretest::Recorder;

namespace engine::test {
namespace {

// Drives a real World through Recorder behaviours and checks, from their shared log and call
// counters, when the lifecycle steps run. LifecycleTest builds one small tree in SetUp, while the
// tests based on CoreTest build their own scene. The log gives the order across behaviours and the
// counters tell how often a step ran. Loading the scene runs awake, but start waits for runFrames,
// so a test builds first, then runs frames, then compares. Some tests clear the log or note the
// counters midway to judge just the calls that follow.
class LifecycleTest : public CoreTest {
protected:
    // Two roots, the first with two behaviours and a child with one.
    void SetUp() override {
        // A1's hook is set after addComponent and still fires, because awake waits until the
        // builder has returned.
        build([this](World& w) {
            GameObject& a = w.createObject("A");
            a1 = &a.addComponent<Recorder>(&log, "A1");
            a2 = &a.addComponent<Recorder>(&log, "A2");
            child = &w.createObject("child", &a).addComponent<Recorder>(&log, "C");
            b = &w.createObject("B").addComponent<Recorder>(&log, "B");
            // Creation steps run once every object exists: A can see B in its awake.
            a1->onAwake = [this](Recorder& self) { sawB = self.world().find("B") != nullptr; };
        });
        // Set before the first frame, so update and fixedUpdate are counted but stay out of the
        // log, which keeps the exact comparisons short.
        for (Recorder* r : {a1, a2, child, b}) r->logFrameSteps = false;
    }
    Recorder *a1{}, *a2{}, *child{}, *b{};
    bool sawB = false;
};

TEST_F(LifecycleTest, EveryAwakeThenEveryStartOnceEach) {
    // Depth first: both components of A, then its child's, then the next root. Here that is also
    // the order of creation.
    EXPECT_EQ(entriesEndingWith(log, ".awake"),
              (Log{"A1.awake", "A2.awake", "C.awake", "B.awake"}));
    EXPECT_TRUE(entriesEndingWith(log, ".start").empty()) << "starts wait for the first frame";
    EXPECT_TRUE(sawB);

    runFrames(5);
    EXPECT_EQ(entriesEndingWith(log, ".start"),
              (Log{"A1.start", "A2.start", "C.start", "B.start"}));
    // indexOf returns the log's size for a missing entry, so the comparison relies on the exact
    // lists checked above.
    const std::size_t lastAwake = indexOf(log, "B.awake");
    const std::size_t firstStart = indexOf(log, "A1.start");
    EXPECT_LT(lastAwake, firstStart);
    for (Recorder* r : {a1, a2, child, b}) {
        EXPECT_EQ(r->awakes, 1) << r->label;
        EXPECT_EQ(r->starts, 1) << r->label;
        EXPECT_EQ(r->enables, 1) << r->label;
        // Five updates in five frames mean that the first update falls in the same frame as start.
        EXPECT_EQ(r->updates, 5) << r->label;
    }
    // onEnable follows awake on each behaviour.
    EXPECT_LT(indexOf(log, "A1.awake"), indexOf(log, "A1.onEnable"));
}

TEST_F(LifecycleTest, ObjectMadeLaterStartsBeforeItsFirstStep) {
    runFrames(3);
    Recorder* late = nullptr;
    int madeInFrame = -1;
    // Made in the middle of an update, in a frame whose physics step already ran.
    b->onUpdate = [&](Recorder& self) {
        // The hook runs again in later frames; without this guard each of them would add another
        // object and further log entries.
        if (late) return;
        madeInFrame = int(self.world().clock().frameCount());
        late = &self.world().createObject("late").addComponent<Recorder>(&log, "L");
    };
    log.clear();
    world.runFrame(kFrame);
    ASSERT_NE(late, nullptr);
    // A new Recorder logs its frame steps by default, so the exact match also shows that L got no
    // start or update in the frame that made it.
    EXPECT_EQ(log, (Log{"L.awake", "L.onEnable"})) << "awake at once, inside createObject";
    late->logFrameSteps = true;
    runFrames(3);
    ASSERT_GE(log.size(), 4u);
    // Entries 0 and 1 are awake and onEnable. Frame 5 ends at 5/60 = 0.083 s, past the fourth 0.02
    // s step, so a fixedUpdate is due before the update; start has to precede both.
    EXPECT_EQ(log[2], "L.start");
    EXPECT_EQ(late->starts, 1);
    EXPECT_EQ(late->updates, 3);
    EXPECT_GT(late->fixedUpdates, 0);
    EXPECT_EQ(madeInFrame, 4);
}

TEST_F(LifecycleTest, StepsRunOnlyWhileEnabledAndActive) {
    runFrames(1);  // everything started
    // Each row pairs a switch with its reverse and names the behaviour to watch. In the last row
    // the switch is on A while the child is watched, so the effect must pass down the tree.
    const struct {
        const char* what;
        std::function<void()> off, on;
        Recorder* target;
    } cases[] = {
        {"disabled", [&] { b->setEnabled(false); }, [&] { b->setEnabled(true); }, b},
        {"object inactive", [&] { b->object().setActive(false); },
         [&] { b->object().setActive(true); }, b},
        {"parent inactive", [&] { a1->object().setActive(false); },
         [&] { a1->object().setActive(true); }, child},
    };
    for (const auto& tc : cases) {
        tc.off();
        // Counts carry over from row to row, so each row compares against its own starting point.
        const int updates = tc.target->updates, fixed = tc.target->fixedUpdates;
        runFrames(60);
        EXPECT_EQ(tc.target->updates, updates) << tc.what;
        EXPECT_EQ(tc.target->fixedUpdates, fixed) << tc.what;
        tc.on();
        runFrames(60);
        EXPECT_EQ(tc.target->updates, updates + 60) << tc.what;
        // Sixty frames are 1 s, or 50 steps of 0.02 s. An exact 50 shows that the second spent
        // switched off is not made up afterwards.
        EXPECT_EQ(tc.target->fixedUpdates, fixed + 50) << tc.what;
        EXPECT_EQ(tc.target->starts, 1) << tc.what << ": start never runs twice";
    }
}

TEST_F(LifecycleTest, EnableAndDisableFollowActivity) {
    runFrames(1);
    log.clear();
    a1->object().setActive(false);
    // Runs inside setActive, with no frame between: the object's own components first, then its
    // child's.
    EXPECT_EQ(log, (Log{"A1.onDisable", "A2.onDisable", "C.onDisable"}));
    a2->setEnabled(false);  // already inactive: no call now
    child->object().setActive(false);
    a1->object().setActive(true);
    // The log still holds the onDisable entries, hence the filter by suffix.
    EXPECT_EQ(entriesEndingWith(log, ".onEnable"), (Log{"A1.onEnable"}))
        << "A2 is disabled and C's own flag is off";
    child->object().setActive(true);
    a2->setEnabled(true);
    // The list has grown since the last check: C and A2 are added in the order they were switched
    // back on.
    EXPECT_EQ(entriesEndingWith(log, ".onEnable"),
              (Log{"A1.onEnable", "C.onEnable", "A2.onEnable"}));
    EXPECT_EQ(a1->awakes + a2->awakes + child->awakes, 3) << "reactivation does not awake again";
}

TEST_F(CoreTest, DisabledOrInactiveBehaviourAwakesAndStartsWhenItFirstCan) {
    Recorder *off = nullptr, *hidden = nullptr;
    build([&](World& w) {
        off = &w.createObject("off").addComponent<Recorder>(&log, "off");
        off->setEnabled(false);
        // Deactivated before the component is added, so the Recorder joins an object that is
        // already inactive.
        GameObject& h = w.createObject("hidden");
        h.setActive(false);
        hidden = &h.addComponent<Recorder>(&log, "hidden");
    });
    runFrames(3);
    EXPECT_EQ(off->awakes, 1) << "awake runs on an active object even when disabled";
    // Counters only go up, so a sum of zero means that each of the three is zero.
    EXPECT_EQ(off->starts + off->enables + off->updates, 0);
    EXPECT_EQ(hidden->awakes, 0) << "an inactive object is not awoken";

    off->setEnabled(true);
    hidden->object().setActive(true);
    // Awake runs inside setActive(true); the frame that brings start comes afterwards.
    EXPECT_EQ(hidden->awakes, 1);
    runFrames(1);
    for (Recorder* r : {off, hidden}) {
        EXPECT_EQ(r->enables, 1) << r->label;
        EXPECT_EQ(r->starts, 1) << r->label;
        EXPECT_EQ(r->updates, 1) << r->label;
    }
}

TEST_F(CoreTest, ComponentAddedToLiveObjectAwakesAtOnceAndStartsNextFrame) {
    Recorder& first = buildOne();
    runFrames(1);
    Recorder& added = first.object().addComponent<Recorder>(&log, "added");
    EXPECT_EQ(added.awakes, 1);
    EXPECT_EQ(added.starts, 0);
    runFrames(1);
    EXPECT_EQ(added.starts, 1);
    EXPECT_EQ(added.updates, 1);
}

TEST_F(CoreTest, FindComponentByClassAndByName) {
    Recorder *first = nullptr, *second = nullptr;
    Other* other = nullptr;
    build([&](World& w) {
        GameObject& a = w.createObject("a");
        // Other sits two levels below "a", so the look-ups towards children and parents must pass
        // "mid", which has neither class.
        other = &w.createObject("deep", &w.createObject("mid", &a)).addComponent<Other>();
        first = &a.addComponent<Recorder>(&log, "first");
        second = &w.createObject("b").addComponent<Recorder>(&log, "second");
    });
    EXPECT_EQ(world.findComponent<Other>(), other);
    EXPECT_EQ(world.findComponent("Other"), other);
    EXPECT_EQ(world.findComponent<Recorder>(), first) << "first in scene order";
    EXPECT_EQ(world.findComponent("Recorder"), first);
    EXPECT_EQ(world.findComponent("Missing"), nullptr);
    EXPECT_EQ(world.find("a")->getComponentInChildren<Other>(), other);
    EXPECT_EQ(other->object().getComponentInParent<Recorder>(), first);

    // A component waiting for destruction is no longer found.
    world.destroy(*first);
    world.destroy(*other);
    // No frame has run since the destroy calls, so the look-ups must skip components that are
    // merely marked, and the next match in scene order takes over.
    EXPECT_EQ(world.findComponent<Recorder>(), second);
    EXPECT_EQ(world.findComponent("Recorder"), second);
    EXPECT_EQ(world.findComponent<Other>(), nullptr);
    EXPECT_EQ(world.findComponent("Other"), nullptr);
}

}  // namespace
}  // namespace engine::test
