// Sequences: the first step runs at once, each kind of wait resumes at its place in the frame,
// named starts and stops, and no sequence outlives its owner.
#include <stdexcept>

#include "CoreFixture.h"

using namespace engine;
using coretest::CoreTest;
using coretest::Guard;
using coretest::Log;
using coretest::Recorder;
using coretest::RecordingSystem;

namespace engine::test {
namespace {

// The count is that of the frame being run, starting at 1: after runFrames(2), entries made during
// the next frame end in "@3".
std::string frameTag(const World& w) { return std::to_string(w.clock().frameCount()); }

// The parameters are copied into the coroutine's frame, but these are pointers, so the log and the
// counter must outlive the sequence.
Sequence twoSteps(Log* log, int* locals) {
    Guard guard(locals);
    log->push_back("first");
    co_await WaitEndOfFrame();
    log->push_back("second");
}

// The co_return makes this a coroutine although it never waits. It is over before startSequence
// returns, which is the case that yields id 0.
Sequence noWait(Log* log) {
    log->push_back("whole");
    co_return;
}

// Ends only by being stopped or freed, so each increase of the locals counter stands for one
// sequence freed from outside.
Sequence waitForever(int* locals) {
    Guard guard(locals);
    for (;;) co_await WaitNextFrame();
}

/// Logs "<tag>@<frame>" each time its wait is over.
template <class Wait>
Sequence everyWait(Log* log, const World* w, std::string tag) {
    // One wait object serves every round of the loop. The tag is taken by value and so lives in
    // the coroutine's frame; a reference to the caller's temporary string would dangle after the
    // first wait.
    const Wait wait{};
    for (;;) {
        co_await wait;
        log->push_back(tag + "@" + frameTag(*w));
    }
}

/// A behaviour with sequences that can be started by name, at most one argument each.
class Runner : public BehaviourOf<Runner> {
public:
    // Both pointers are borrowed from the test and are used by sequences that run long after this
    // call.
    Runner(Log* log, int* locals) : log(log), locals(locals) {}
    const char* typeName() const override { return "Runner"; }

    // Registers a factory under each name. Starting by name calls the factory, which makes a new
    // Sequence every time, so one name can have several sequences running at once.
    void describe(Fields& fields) override {
        fields.sequence("count", [this](const SequenceArg& arg) {
            // get_if gives null when the argument is absent or of another type. The count then
            // falls back to 0, and the sequence ends without logging anything.
            const int* n = std::get_if<int>(&arg);
            return countTo(log, n ? *n : 0);
        });
        fields.sequence("say", [this](const SequenceArg& arg) {
            const std::string* s = std::get_if<std::string>(&arg);
            return say(log, s ? *s : "(nothing)");
        });
        fields.sequence("tick", [this](const SequenceArg&) { return waitForever(locals); });
        fields.sequence("other", [this](const SequenceArg&) { return waitForever(locals); });
    }

    Log* log;
    int* locals;

private:
    // Static, with all it needs passed in: the coroutine keeps its own copies and does not reach
    // back into the lambda or the Runner. It also waits after the last number, so with n = 3 it
    // logs "count 1" in the starting call, 2 and 3 in the next two frames, and ends in the third.
    static Sequence countTo(Log* log, int n) {
        for (int i = 1; i <= n; ++i) {
            log->push_back("count " + std::to_string(i));
            co_await WaitNextFrame();
        }
    }
    // The text is a copy because the caller's string belongs to the SequenceArg, not to the
    // coroutine.
    static Sequence say(Log* log, std::string text) {
        log->push_back(text);
        co_return;
    }
};

TEST_F(CoreTest, FirstStepRunsInsideTheStartingCall) {
    Recorder& r = buildOne();
    log.clear();
    const SequenceId id = r.startSequence(twoSteps(&log, &locals), "two");
    EXPECT_EQ(log, (Log{"first"}));
    // Id 0 means that nothing was left running when startSequence returned. The tests meet it for
    // a sequence that finished, was refused, was ended or threw within its first step, and for an
    // unknown name.
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(world.scheduler().isRunning(id));
    EXPECT_EQ(world.scheduler().runningCountOf(r, "two"), 1u);

    EXPECT_EQ(r.startSequence(noWait(&log)), 0u) << "finished within its first step";
    EXPECT_EQ(log.back(), "whole");

    world.runFrame(kFrame);
    EXPECT_EQ(log.back(), "second");
    EXPECT_FALSE(world.scheduler().isRunning(id));
    EXPECT_EQ(locals, 1) << "a finished sequence is freed";
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(CoreTest, InactiveObjectCannotStartASequence) {
    Recorder& r = buildOne();
    r.object().setActive(false);
    log.clear();
    // The Sequence object is made before startSequence can refuse it. The log stays empty because
    // calling the coroutine does not run its body; that begins only when the start is accepted.
    EXPECT_EQ(r.startSequence(twoSteps(&log, &locals)), 0u);
    EXPECT_TRUE(log.empty()) << "not even its first step runs";
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(CoreTest, EndOfFrameWaitResumesAfterRenderOfTheSameFrame) {
    Recorder& r = buildOne();
    RecordingSystem system(&log);
    system.logPhysics = false;
    world.addSystem(system);
    // Gets past the start entry and past frame 1, which has no physics step, so that frames 3 and
    // 4 log the same list of stages.
    runFrames(2);
    bool started = false;
    r.onUpdate = [&](Recorder& self) {
        // exchange sets the flag and returns its old value, so only the first update starts the
        // sequence. Without it every frame would add another one.
        if (!std::exchange(started, true))
            self.startSequence(everyWait<WaitEndOfFrame>(&log, &world, "eof"));
    };
    log.clear();
    runFrames(2);
    // The system is a local and dies before the fixture's world, so it has to be taken out first.
    world.removeSystem(system);
    // Started during frame 3's update, the sequence already resumes at the end of frame 3: this
    // wait does not skip to the next frame.
    EXPECT_EQ(log, (Log{"input", "obj.fixedUpdate", "obj.update", "animate", "render", "eof@3",
                        "input", "obj.fixedUpdate", "obj.update", "animate", "render", "eof@4"}));
}

TEST_F(CoreTest, NextFrameWaitResumesInTheNextFrameAfterUpdates) {
    Recorder& r = buildOne();
    runFrames(2);
    // Started in an update, in a physics step and between frames: each resumes once per frame,
    // after the updates of the frame that follows.
    bool fromUpdate = false, fromStep = false;
    r.onUpdate = [&](Recorder& self) {
        if (!std::exchange(fromUpdate, true))
            self.startSequence(everyWait<WaitNextFrame>(&log, &world, "fromUpdate"));
    };
    r.onFixedUpdate = [&](Recorder& self) {
        if (!std::exchange(fromStep, true))
            self.startSequence(everyWait<WaitNextFrame>(&log, &world, "fromStep"));
    };
    r.startSequence(everyWait<WaitNextFrame>(&log, &world, "between"));
    r.logFrameSteps = false;
    log.clear();
    runFrames(2);  // frames 3 and 4, both with a physics step
    // "between" waits from before frame 3 and resumes in it. The other two begin during frame 3,
    // so their first resume is in frame 4. Within frame 4 they follow the order in which they were
    // started: between frames, then in the physics step, then in the update.
    EXPECT_EQ(log, (Log{"between@3", "between@4", "fromStep@4", "fromUpdate@4"}));
}

TEST_F(CoreTest, PhysicsStepWaitResumesAfterEachStepsCallbacks) {
    Recorder& r = buildOne();
    RecordingSystem system(&log);
    world.addSystem(system);
    std::vector<float> deltas;
    struct Probe {
        static Sequence run(const World* w, Log* log, std::vector<float>* deltas) {
            for (;;) {
                co_await WaitPhysicsStep();
                // Read inside the step, where deltaTime() is the fixed 0.02 s and not the frame's
                // 1/60 s.
                deltas->push_back(w->clock().deltaTime());
                log->push_back("stepWait");
            }
        }
    };
    r.startSequence(Probe::run(&world, &log, &deltas));
    log.clear();
    // 60 frames of 1/60 s make one second, which holds 50 steps of 0.02 s.
    runFrames(60);
    world.removeSystem(system);

    EXPECT_EQ(r.fixedUpdates, 50);
    ASSERT_EQ(deltas.size(), 50u) << "one resume per physics step, none in frames without one";
    for (float d : deltas) EXPECT_FLOAT_EQ(d, 0.02f);
    // Within each step: the behaviours' step, the simulation with its callbacks, then the wait.
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] != "stepWait") continue;
        // Both bounds are needed before the neighbours are read: i is unsigned, so i - 3 would
        // wrap round for a small i.
        ASSERT_GE(i, 3u);
        ASSERT_LT(i + 1, log.size());
        EXPECT_EQ(log[i - 1], "physics");
        EXPECT_EQ(log[i - 2], "obj.fixedUpdate");
        EXPECT_EQ(log[i - 3], "beforePhysics");
        // A frame of 1/60 s is shorter than a step, so no frame here runs two steps. The entry
        // after the wait is thus the frame's update and not another step.
        EXPECT_EQ(log[i + 1], "obj.update") << "steps come before the frame's updates";
    }
    // 60 Hz frames over 50 Hz steps: every sixth frame runs none.
    // A behaviour made before the frame starts before the frame's input reaches anything.
    EXPECT_EQ(log[0], "obj.start");
    EXPECT_EQ(log[1], "input");
    EXPECT_EQ(log[2], "obj.update") << "frame 1 owes no step";
}

TEST_F(CoreTest, SecondsWaitCountsGameTime) {
    const struct {
        // Game time advances by scale / 60 each frame. At 0.5 a game second takes 120 frames, at 2
        // it takes 30.
        float scale;
        int frames;  // of 1/60 s unscaled
    } cases[] = {{1, 60}, {0.5f, 120}, {2, 30}, {0.25f, 240}};
    Recorder& r = buildOne();
    r.logFrameSteps = false;
    for (const auto& tc : cases) {
        world.clock().setTimeScale(tc.scale);
        runFrames(1);
        struct Timer {
            static Sequence run(double* doneAt, const Clock* clock) {
                co_await WaitSeconds(1.0);
                *doneAt = clock->unscaledTime();
            }
        };
        // A negative value means the timer is still waiting; the loop below polls it.
        double doneAt = -1;
        const double startedAt = world.clock().unscaledTime();
        r.startSequence(Timer::run(&doneAt, &world.clock()));
        int frames = 0;
        // The cap turns a wait that never ends into a failed expectation instead of a hang. The
        // slowest case needs about 240 frames.
        while (doneAt < 0 && frames < 1000) {
            world.runFrame(kFrame);
            ++frames;
        }
        // A wait can resume only when a frame runs, so the count may be off by one frame and the
        // time by one frame's length.
        EXPECT_NEAR(frames, tc.frames, 1) << "scale " << tc.scale;
        EXPECT_NEAR(doneAt - startedAt, 1.0 / tc.scale, kFrame + 1e-9) << "scale " << tc.scale;
    }
}

TEST_F(CoreTest, OneWaitObjectServesManySequencesManyTimes) {
    Recorder& r = buildOne();
    // Const and shared by both sequences through pointers: whatever belongs to a single wait, such
    // as its deadline, has to be kept per sequence and not in here.
    const WaitSeconds tenth(0.1);
    const WaitEndOfFrame endOfFrame;
    struct User {
        static Sequence run(const WaitSeconds* wait, const WaitEndOfFrame* eof, const Clock* clock,
                            std::vector<double>* times) {
            for (int i = 0; i < 5; ++i) {
                co_await *wait;
                co_await *eof;
                times->push_back(clock->gameTime());
            }
        }
    };
    std::vector<double> early, late;
    const double t0 = world.clock().gameTime();
    r.startSequence(User::run(&tenth, &endOfFrame, &world.clock(), &early));
    runFrames(3);
    const double t1 = world.clock().gameTime();
    r.startSequence(User::run(&tenth, &endOfFrame, &world.clock(), &late));
    // A round takes at most 0.1 s plus one frame, about 7 frames, so five rounds fit into 35 of
    // these 60.
    runFrames(60);
    ASSERT_EQ(early.size(), 5u);
    ASSERT_EQ(late.size(), 5u);
    // Each wait counts from the moment its own sequence yields it.
    double prevEarly = t0, prevLate = t1;
    for (int i = 0; i < 5; ++i) {
        // Never early, and at most one frame late. The previous time is the right origin because
        // the next round's wait begins at the point where that time was logged.
        EXPECT_GE(early[i] - prevEarly, 0.1 - 1e-9);
        EXPECT_LE(early[i] - prevEarly, 0.1 + kFrame + 1e-9);
        EXPECT_GE(late[i] - prevLate, 0.1 - 1e-9);
        EXPECT_LE(late[i] - prevLate, 0.1 + kFrame + 1e-9);
        prevEarly = early[i];
        prevLate = late[i];
    }
    // A deadline kept in the shared wait object would bring the later one in line.
    EXPECT_NEAR(late[0] - early[0], t1 - t0, kFrame * 1.01) << "the later one keeps its lag";
    EXPECT_EQ(tenth.seconds(), 0.1);
}

// Two Runners of the same class with the same sequence names, on separate objects, show whether
// names are kept per behaviour. They share one log and one locals counter.
class NamedSequenceTest : public CoreTest {
protected:
    void SetUp() override {
        build([this](World& w) {
            a = &w.createObject("a").addComponent<Runner>(&log, &locals);
            b = &w.createObject("b").addComponent<Runner>(&log, &locals);
        });
    }
    Runner *a{}, *b{};
};

TEST_F(NamedSequenceTest, StartByNameWithAtMostOneArgument) {
    EXPECT_NE(a->startSequence("count", SequenceArg(3)), 0u);
    EXPECT_EQ(a->startSequence("say", SequenceArg(std::string("hello"))), 0u) << "one step only";
    EXPECT_EQ(a->startSequence("say"), 0u);
    // An unknown name is not an error for the caller: it starts nothing, logs nothing and returns
    // 0.
    EXPECT_EQ(a->startSequence("missing"), 0u);
    EXPECT_EQ(log, (Log{"count 1", "hello", "(nothing)"}));
    EXPECT_EQ(world.scheduler().runningCountOf(*a, "count"), 1u);
    // Two frames bring "count 2" and "count 3"; the third lets the sequence leave its last wait
    // and finish.
    runFrames(3);
    EXPECT_EQ(log, (Log{"count 1", "hello", "(nothing)", "count 2", "count 3"}));
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(NamedSequenceTest, StopByNameStopsOnlyThatNameOnThatBehaviour) {
    a->startSequence("tick");
    // A second start under the same name neither replaces the first nor is refused; both run until
    // the name is stopped.
    a->startSequence("tick");
    const SequenceId other = a->startSequence("other");
    b->startSequence("tick");
    ASSERT_EQ(world.scheduler().runningCount(), 4u);

    a->stopSequence("tick");
    EXPECT_EQ(world.scheduler().runningCountOf(*a, "tick"), 0u);
    EXPECT_EQ(world.scheduler().runningCountOf(*a, "other"), 1u);
    EXPECT_EQ(world.scheduler().runningCountOf(*b, "tick"), 1u);
    // No frame has run since the stop: a sequence that is suspended when stopped is freed within
    // the call, not at the end of the frame.
    EXPECT_EQ(locals, 2) << "both stopped sequences were freed at once";
    a->stopSequence("nothing by that name");
    EXPECT_EQ(world.scheduler().runningCount(), 2u);

    // Stopping by id ends this one sequence, whatever its name.
    a->stopSequence(other);
    EXPECT_EQ(world.scheduler().runningCountOf(*a, "other"), 0u);
    EXPECT_EQ(locals, 3);
    runFrames(2);
    EXPECT_EQ(world.scheduler().runningCountOf(*b, "tick"), 1u);
}

TEST(SequenceOwnership, EndsWhenItsObjectOrAnAncestorGoes) {
    const struct {
        const char* what;
        // A plain function pointer suffices because the lambdas capture nothing. Each gets the
        // world, the top object, the owner and the behaviour as arguments, and uses the ones it
        // needs.
        void (*act)(World&, GameObject& top, GameObject& owner, Runner&);
        bool ends;
    } cases[] = {
        {"own object deactivated",
         [](World&, GameObject&, GameObject& o, Runner&) { o.setActive(false); }, true},
        {"ancestor deactivated",
         [](World&, GameObject& t, GameObject&, Runner&) { t.setActive(false); }, true},
        {"own object destroyed",
         [](World& w, GameObject&, GameObject& o, Runner&) { w.destroy(o); }, true},
        {"ancestor destroyed", [](World& w, GameObject& t, GameObject&, Runner&) { w.destroy(t); },
         true},
        {"behaviour destroyed", [](World& w, GameObject&, GameObject&, Runner& r) { w.destroy(r); },
         true},
        {"moved under an inactive parent",
         [](World& w, GameObject&, GameObject& o, Runner&) {
             // The new parent is switched off before the move, so the owner becomes inactive
             // through the move alone and not through a call on itself.
             GameObject& off = w.createObject("off");
             off.setActive(false);
             o.setParent(&off);
         },
         true},
        {"behaviour disabled",
         [](World&, GameObject&, GameObject&, Runner& r) { r.setEnabled(false); }, false},
    };
    for (const auto& tc : cases) {
        // These outlive the inner block because the world's destructor still frees sequences,
        // whose Guards write to locals.
        Log log;
        int locals = 0;
        int resumes = 0;
        {
            World world;
            Runner* runner = nullptr;
            world.setSceneBuilder([&](World& w) {
                // The owner sits two levels below top, so the ancestor cases have to pass through
                // an object in between.
                GameObject& top = w.createObject("top");
                GameObject& mid = w.createObject("mid", &top);
                runner = &w.createObject("owner", &mid).addComponent<Runner>(&log, &locals);
            });
            world.loadScene();
            struct Counting {
                static Sequence run(int* resumes, int* locals) {
                    Guard guard(locals);
                    for (;;) {
                        co_await WaitNextFrame();
                        ++*resumes;
                    }
                }
            };
            runner->startSequence(Counting::run(&resumes, &locals), "count");
            world.runFrame(1 / 60.0);
            ASSERT_EQ(resumes, 1) << tc.what;
            tc.act(world, *world.find("top"), runner->object(), *runner);
            // Destruction takes effect at the end of a frame, so the outcome of every case is
            // checked after one.
            world.runFrame(1 / 60.0);
            EXPECT_EQ(world.scheduler().runningCount(), tc.ends ? 0u : 1u) << tc.what;
            EXPECT_EQ(locals, tc.ends ? 1 : 0) << tc.what << ": an ended sequence is freed";
            const int resumesAfter = resumes;
            // Walks from the roots because the owner or its Runner may be deleted by now. This
            // turns objects on, not behaviours: in the disabled case the Runner stays disabled and
            // its sequence still resumes.
            for (auto& root : world.roots()) root->visit([](GameObject& o) { o.setActive(true); });
            world.runFrame(1 / 60.0);
            const int expected = tc.ends ? resumesAfter : resumesAfter + 1;
            EXPECT_EQ(resumes, expected)
                << tc.what
                << (tc.ends ? ": reactivation does not revive it" : ": its sequences go on");
        }
        // Still 1 for the cases that ended earlier, so nothing was freed twice; the disabled case
        // goes from 0 to 1 here.
        EXPECT_EQ(locals, 1) << tc.what << ": the world frees what still runs";
    }
}

TEST(SequenceOwnership, SequenceThatEndsItselfIsSafe) {
    // Each action ends the running sequence from inside it, before a wait or in its first step.
    using Act = void (*)(Runner&);
    const struct {
        const char* what;
        Act act;
    } cases[] = {
        {"stops itself by name", [](Runner& r) { r.stopSequence("self"); }},
        {"stops all of its behaviour", [](Runner& r) { r.stopAllSequences(); }},
        {"deactivates its object", [](Runner& r) { r.object().setActive(false); }},
        {"deactivates its root", [](Runner& r) { r.world().find("root")->setActive(false); }},
        {"destroys its object", [](Runner& r) { r.world().destroy(r.object()); }},
        {"stops all sequences everywhere", [](Runner& r) { r.world().scheduler().stopAll(); }},
    };
    struct Self {
        static Sequence run(Runner* owner, Act act, bool waitFirst, Log* log, int* locals) {
            Guard guard(locals);
            if (waitFirst) co_await WaitNextFrame();
            // The action runs inside the coroutine's own body. Its frame is in use, so it cannot
            // be freed before the body reaches its next wait, even if the sequence is already
            // stopped.
            act(*owner);
            log->push_back("after act");  // the step goes on to its next wait
            co_await WaitEndOfFrame();
            // Reached only when the object is destroyed: the sequence then lives until the end of
            // the frame and gets this one resume.
            log->push_back("resumed");
            co_await WaitNextFrame();
            log->push_back("resumed again");
        }
    };
    for (const auto& tc : cases)
        for (bool waitFirst : {false, true}) {
            // Destruction waits for the end of the frame; the other actions end it at once, and
            // a destroyed object's sequence still sees that frame's end-of-frame wait.
            const bool destroys = std::string_view(tc.what) == "destroys its object";
            Log log;
            int locals = 0;
            {
                World world;
                Runner* runner = nullptr;
                world.setSceneBuilder([&](World& w) {
                    runner = &w.createObject("o", &w.createObject("root"))
                                  .addComponent<Runner>(&log, &locals);
                });
                world.loadScene();
                const SequenceId id = runner->startSequence(
                    Self::run(runner, tc.act, waitFirst, &log, &locals), "self");
                // Ended within its first step, the sequence must not hand out an id. The destroyed
                // object's sequence is left out, since it runs on until the frame ends.
                if (!waitFirst && !destroys) {
                    EXPECT_EQ(id, 0u) << tc.what;
                }
                // One frame for the optional first wait, and spare ones in which a sequence that
                // wrongly survived would log "resumed again".
                for (int i = 0; i < 3; ++i) world.runFrame(1 / 60.0);
                EXPECT_EQ(world.scheduler().runningCount(), 0u) << tc.what;
                EXPECT_EQ(locals, 1) << tc.what;
            }
            const Log expected = destroys ? Log{"after act", "resumed"} : Log{"after act"};
            EXPECT_EQ(log, expected)
                << tc.what << (waitFirst ? " after a wait" : " in its first step");
        }
}

TEST_F(CoreTest, ExceptionEndsOnlyItsOwnSequence) {
    Recorder& r = buildOne();
    r.logFrameSteps = false;
    struct Failing {
        static Sequence run(bool atOnce, int* locals) {
            Guard guard(locals);
            if (!atOnce) co_await WaitNextFrame();
            throw std::runtime_error("deliberate failure in a test sequence");
        }
    };
    // The exception does not reach the caller: the start returns 0, as for a sequence that
    // finished at once, and unwinding has destroyed the Guard.
    EXPECT_EQ(r.startSequence(Failing::run(true, &locals), "atOnce"), 0u);
    EXPECT_EQ(locals, 1);
    const SequenceId later = r.startSequence(Failing::run(false, &locals), "later");
    const SequenceId healthy = r.startSequence(waitForever(&locals), "healthy");
    ASSERT_NE(later, 0u);
    // The delayed failure is thrown while the scheduler is resuming sequences, and the healthy one
    // must still get its resumes in both frames.
    runFrames(2);
    EXPECT_FALSE(world.scheduler().isRunning(later));
    // One for each failed sequence; the healthy one still holds its Guard.
    EXPECT_EQ(locals, 2);
    EXPECT_TRUE(world.scheduler().isRunning(healthy));
    EXPECT_EQ(r.updates, 2) << "its behaviour carries on";
}

TEST_F(CoreTest, SequencesStoppedWhileOnTheCallStackAreFreedAfterwards) {
    Recorder& r = buildOne();
    struct Nested {
        static Sequence outer(Recorder* owner, Log* log, int* locals) {
            Guard guard(locals);
            co_await WaitNextFrame();
            // Resuming outer starts inner, whose first step stops every sequence of the owner.
            // Both bodies are then on the call stack, so both are marked as ended but can be freed
            // only once control has come back out of them.
            owner->startSequence(inner(owner, log), "inner");  // ends both, outer included
            log->push_back("outer goes on");
            co_await WaitNextFrame();
            log->push_back("outer resumed");
        }
        static Sequence inner(Recorder* owner, Log* log) {
            owner->stopAllSequences();
            log->push_back("inner goes on");
            co_await WaitNextFrame();
            log->push_back("inner resumed");
        }
    };
    r.logFrameSteps = false;
    runFrames(1);
    r.startSequence(Nested::outer(&r, &log, &locals), "outer");
    log.clear();
    // The first frame resumes outer and triggers the stop. The other two would bring the "resumed"
    // entries if either sequence were still alive.
    runFrames(3);
    EXPECT_EQ(log, (Log{"inner goes on", "outer goes on"}));
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
    // Only outer holds a Guard, so 1 means that its frame was freed exactly once.
    EXPECT_EQ(locals, 1);
}

}  // namespace
}  // namespace engine::test
