// Deferred destruction, scene reloads and the quit request.
#include "CoreFixture.h"

using namespace engine;
using coretest::CoreTest;
using coretest::entriesEndingWith;
using coretest::Guard;
using coretest::Log;
using coretest::Recorder;
using coretest::RecordingSystem;

namespace engine::test {
namespace {

// The loop has no exit, so the Guard in the coroutine's frame is destroyed only when the frame
// itself is freed. The tests read that through destroyedLocals: a count of 1 shows that the
// sequence was freed, not merely that it no longer resumes.
Sequence waitForever(int* destroyedLocals) {
    Guard guard(destroyedLocals);
    for (;;) co_await WaitNextFrame();
}

// Lets a test destroy something in mid-frame through killer's onUpdate, look at the world later in
// the same frame through the system's render hook, and compare that with the state once runFrame
// has returned.
class DestructionTest : public CoreTest {
protected:
    // row ─┬─ a
    //      ├─ b ── inner (Recorder)
    //      └─ c
    void SetUp() override {
        build([this](World& w) {
            row = &w.createObject("row");
            killer = &row->addComponent<Recorder>(&log, "row");
            killer->logFrameSteps = false;
            a = &w.createObject("a", row);
            b = &w.createObject("b", row);
            c = &w.createObject("c", row);
            inner = &w.createObject("inner", b).addComponent<Recorder>(&log, "inner");
            inner->logFrameSteps = false;
        });
        world.addSystem(system);
        system.logPhysics = false;
        // Puts the recorders' start behind them, so the first frame a test runs is one in which
        // both already update.
        runFrames(1);
    }
    // The system is a member of this class and is destroyed before the base fixture's members. The
    // world must let go of it first.
    void TearDown() override { world.removeSystem(system); }

    RecordingSystem system{&log};
    GameObject *row{}, *a{}, *b{}, *c{};
    Recorder *killer{}, *inner{};
};

TEST_F(DestructionTest, DestroyedChildKeepsItsPositionUntilTheFrameEnds) {
    const std::uint64_t bId = b->id();
    // What render sees has to be copied out, since by the time the expectations run the end of the
    // frame has already changed it.
    struct Seen {
        std::size_t count;
        GameObject* second;
    } atRender{};
    killer->onUpdate = [&](Recorder& self) { self.world().destroy(*b); };
    system.onRenderHook = [&](World&) { atRender = {row->childCount(), row->child(1)}; };
    // Owned by a behaviour on b's child, so it ends only if destroying b reaches down to its
    // descendants.
    inner->startSequence(waitForever(&locals), "forever");

    world.runFrame(kFrame);
    EXPECT_EQ(atRender.count, 3u) << "still there while the frame runs";
    EXPECT_EQ(atRender.second, b);
    ASSERT_EQ(row->childCount(), 2u);
    EXPECT_EQ(row->child(1), c) << "later siblings move up after the frame";
    EXPECT_EQ(c->siblingIndex(), 1u);
    EXPECT_EQ(world.objectById(bId), nullptr);
    EXPECT_EQ(world.find("row/b"), nullptr);
    // A number in a path picks a child by position: c was row/2 before the frame and answers to
    // row/1 now that b has left.
    EXPECT_EQ(world.find("row/1"), c);

    // The descendant's behaviour was told, and its sequence ended and was freed.
    const Log tail = entriesEndingWith(log, "inner.onDisable");
    EXPECT_EQ(tail.size(), 1u);
    EXPECT_EQ(entriesEndingWith(log, "inner.destroyed").size(), 1u);
    EXPECT_EQ(locals, 1);
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
    // The hook would pass b to destroy again in the frames below, and b has been deleted by now.
    killer->onUpdate = nullptr;
    runFrames(2);  // nothing dangling
}

TEST_F(DestructionTest, DestroyedComponentStopsAtOnceAndGoesAtTheEnd) {
    // Registered after row's recorder, so it would update after row in the same frame.
    Recorder& second = c->addComponent<Recorder>(&log, "second");
    runFrames(1);
    second.startSequence(waitForever(&locals));
    int updatesWhenDestroyed = -1, updatesAtRender = -1;
    std::size_t componentsAtRender = 0;
    bool foundAtRender = true;
    killer->onUpdate = [&](Recorder& self) {
        // A negative count means not destroyed yet. Once it is set the hook does nothing, so the
        // component is destroyed and its counter sampled a single time.
        if (updatesWhenDestroyed >= 0) return;
        updatesWhenDestroyed = second.updates;
        self.world().destroy(second);
    };
    system.onRenderHook = [&](World&) {
        componentsAtRender = c->components().size();
        // components() and getComponent() differ on purpose between the destroy call and the end
        // of the frame: the list still holds the component, the lookup already skips it.
        foundAtRender = c->getComponent<Recorder>() != nullptr;
        updatesAtRender = second.updates;
    };
    world.runFrame(kFrame);
    EXPECT_EQ(componentsAtRender, 1u) << "kept until the end of the frame";
    EXPECT_FALSE(foundAtRender) << "but no longer found";
    // The component updated once in the frame before, so both counts are 1. One more update after
    // the destroy call would make the second count 2.
    EXPECT_EQ(updatesAtRender, updatesWhenDestroyed) << "no update once destroyed";
    // The reference `second` is dead from here on, so the remaining checks go through c, the log
    // and the locals counter.
    EXPECT_EQ(c->components().size(), 0u);
    EXPECT_EQ(entriesEndingWith(log, "second.destroyed").size(), 1u);
    EXPECT_EQ(locals, 1) << "its sequence was ended and freed";
    EXPECT_EQ(world.objectById(c->id()), c) << "its object lives on";
}

// Nothing is deleted until the frame runs, which is why inner and b can still be followed after
// they were passed to destroy. The overlapping requests must collapse into one deletion each, the
// child's behaviour before its parent's.
TEST_F(DestructionTest, DestroyingTwiceOrParentAndChildTogetherIsSafe) {
    world.destroy(*b);
    world.destroy(*b);
    world.destroy(*inner->object().parent());
    world.destroy(inner->object());
    world.destroy(*inner);
    world.destroy(*row);
    runFrames(1);
    EXPECT_TRUE(world.roots().empty());
    EXPECT_EQ(entriesEndingWith(log, ".destroyed"), (Log{"inner.destroyed", "row.destroyed"}));
}

TEST_F(CoreTest, ReloadRemakesTheSceneAtTheEndOfTheFrame) {
    int builds = 0;
    RecordingSystem system(&log);
    system.logPhysics = false;
    build([&](World& w) {
        ++builds;
        GameObject& o = w.createObject("o");
        // The build count names the recorder, so log entries of the old scene (r1) and the new one
        // (r2) can be told apart.
        Recorder& r = o.addComponent<Recorder>(&log, builds == 1 ? "r1" : "r2");
        r.logFrameSteps = false;
        r.onStart = [&](Recorder& self) { self.startSequence(waitForever(&locals), "loop"); };
        w.createObject("child", &o);
    });
    runFrames(2);
    GameObject* before = world.find("o");
    // The pointer dies with the old scene. The id can still be looked up afterwards, and must not
    // match an object of the new scene.
    const std::uint64_t oldId = before->id();
    ASSERT_EQ(world.scheduler().runningCount(), 1u);

    world.addSystem(system);
    bool presentAtRender = false;
    system.onRenderHook = [&](World& w) { presentAtRender = w.objectById(oldId) != nullptr; };
    world.reloadScene();
    // Drops r1's awake and start. No entry of the reload is lost, because reloadScene() only
    // records the request and the work is done within the next runFrame.
    log.clear();
    world.runFrame(kFrame);
    world.removeSystem(system);

    EXPECT_TRUE(presentAtRender) << "the old scene lasts until the end of the frame";
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.objectById(oldId), nullptr);
    EXPECT_EQ(locals, 1) << "the old sequence was ended and freed";
    // The new scene exists but has not started: its loop begins in onStart, which runs with the
    // following frame. The count therefore goes 1, 0, 1 over the test.
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
    EXPECT_EQ(entriesEndingWith(log, ".awake"), (Log{"r2.awake"}));
    EXPECT_EQ(entriesEndingWith(log, ".destroyed"), (Log{"r1.destroyed"}));
    EXPECT_LT(coretest::indexOf(log, "unloading"), coretest::indexOf(log, "r2.awake"));

    GameObject* after = world.find("o");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->childCount(), 1u);
    EXPECT_EQ(world.roots().size(), 1u);
    runFrames(1);
    EXPECT_EQ(entriesEndingWith(log, ".start"), (Log{"r2.start"}));
    EXPECT_EQ(world.scheduler().runningCount(), 1u) << "the new scene's start ran again";
}

// A behaviour that hides an object of another root when it is disabled, as a touch area that
// follows the carousel's activation does: a reload disables it while that object still exists.
TEST_F(CoreTest, AReloadDisablesEveryBehaviourBeforeAnyObjectGoes) {
    int hidden = 0;
    build([&](World& w) {
        GameObject& follower = w.createObject("follower");
        Recorder& r = follower.addComponent<Recorder>(&log, "follower");
        GameObject& area = w.createObject("area");  // a later root: deleted first
        // The hook keeps the id, not the address: looking up a deleted object gives null, which
        // the assertion can report, while a kept pointer would dangle.
        const std::uint64_t areaId = area.id();
        r.onDisabled = [&hidden, areaId](Recorder& self) {
            GameObject* a = self.world().objectById(areaId);
            ASSERT_NE(a, nullptr) << "the other root is still there";
            a->setActive(false);
            ++hidden;
        };
    });
    runFrames(1);
    world.reloadScene();
    runFrames(1);
    // Only the old follower was disabled. The one the reload built is still enabled, so its hook
    // has not run.
    EXPECT_EQ(hidden, 1);
    ASSERT_NE(world.find("follower"), nullptr);
}

// quit() raises a flag and nothing else: the next frame runs as usual, the scene stays, and the
// flag is not lowered by running it. Whatever drives the frames has to look at quitRequested().
TEST_F(CoreTest, QuitIsOnlyARequest) {
    buildOne();
    EXPECT_FALSE(world.quitRequested());
    world.quit();
    EXPECT_TRUE(world.quitRequested());
    runFrames(1);
    EXPECT_TRUE(world.quitRequested());
    EXPECT_NE(world.find("obj"), nullptr);
}

}  // namespace
}  // namespace engine::test
