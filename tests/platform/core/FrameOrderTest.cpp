// The order of one frame, seen by every kind of participant at once.
#include "CoreFixture.h"

using namespace engine;
using coretest::CoreTest;
using coretest::Log;
using coretest::Recorder;
using coretest::RecordingSystem;

namespace engine::test {
namespace {

template <class Wait>
Sequence after(Wait wait, Log* log, std::string tag) {
    co_await wait;
    log->push_back(std::move(tag));
}

TEST_F(CoreTest, OneFrameRunsItsPartsInOrder) {
    Recorder& r = buildOne();
    Recorder& victim = world.createObject("victim").addComponent<Recorder>(&log, "victim");
    victim.logFrameSteps = false;
    RecordingSystem system(&log);
    world.addSystem(system);
    runFrames(2);
    // Due in frame 5: game time then is 5/60 s, 0.04 s after the end of frame 2.
    r.startSequence(after(WaitSeconds(0.04), &log, "seconds"));
    runFrames(2);
    r.startSequence(after(WaitNextFrame(), &log, "nextFrame"));
    r.startSequence(after(WaitPhysicsStep(), &log, "stepWait"));
    bool done = false;
    r.onUpdate = [&](Recorder& self) {
        if (std::exchange(done, true)) return;
        self.world().destroy(victim.object());
        self.startSequence(after(WaitEndOfFrame(), &log, "endOfFrame"));
    };
    log.clear();
    world.runFrame(kFrame);  // frame 5 owes a physics step
    world.removeSystem(system);
    EXPECT_EQ(log, (Log{"input", "beforePhysics", "obj.fixedUpdate", "physics", "stepWait",
                        "obj.update", "nextFrame", "seconds", "animate", "render", "endOfFrame",
                        "victim.onDisable", "victim.destroyed"}));
    EXPECT_EQ(world.find("victim"), nullptr);
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

}  // namespace
}  // namespace engine::test
