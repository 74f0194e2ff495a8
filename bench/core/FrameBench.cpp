// Cost of one headless frame of the engine core, with no physics or rendering attached: the
// object tree, the per-frame behaviours and their running sequences; and the same frame with
// the animation and particle systems the game runs, and the animators and particle systems its
// scene has (a few looping or resting animators, a particle trail on every chair).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/World.h"
#include "platform/graphics/ParticleStepper.h"
#include "platform/graphics/ParticleSystem.h"

namespace {

using namespace engine;

/// A typical small game behaviour: bobs its object every frame and runs one endless sequence,
/// either on a shared seconds wait or on the end of each frame.
class Bobber : public BehaviourOf<Bobber> {
public:
    Bobber(const WaitSeconds* tick, bool everyFrame) : tick_(tick), everyFrame_(everyFrame) {}
    const char* typeName() const override { return "Bobber"; }

    void start() override {
        startSequence(everyFrame_ ? pulseEachFrame(this) : pulseOnTick(this, tick_));
    }
    void update() override {
        phase_ += world().clock().deltaTime();
        object().setLocalPosition({0, std::sin(phase_) * 0.1f, 0});
    }
    int pulses = 0;

private:
    static Sequence pulseOnTick(Bobber* self, const WaitSeconds* tick) {
        for (;;) {
            co_await *tick;
            ++self->pulses;
        }
    }
    static Sequence pulseEachFrame(Bobber* self) {
        const WaitEndOfFrame endOfFrame;
        for (;;) {
            co_await endOfFrame;
            ++self->pulses;
        }
    }

    const WaitSeconds* tick_;
    bool everyFrame_;
    float phase_ = 0;
};

/// 500 objects: roots with four children each, a behaviour on every fifth object's root,
/// half of them on a reused 0.1 s wait and half on the end of the frame. With `systems`, the
/// animation and particle systems run too: one root in 25 has an animator (looping, resting
/// or disabled, as the game's interface has them) and every root's first part a particle
/// system, one in 20 of them playing.
void frameBench(benchmark::State& state, bool systems) {
    const int behaviours = static_cast<int>(state.range(0));
    const int objects = static_cast<int>(state.range(1));
    const WaitSeconds tick(0.1);
    World world;
    AnimationSystem animation;
    ParticleStepper particles;
    if (systems) {
        world.addSystem(particles);
        world.addSystem(animation);
    }
    auto loop = std::make_shared<AnimationClip>(0.8f, true);
    loop->scale("", {{0.0f, Vec3(1.0f)}, {0.4f, Vec3(1.1f)}, {0.8f, Vec3(1.0f)}});
    auto hop = std::make_shared<AnimationClip>(0.35f, false);
    hop->scale("", {{0.0f, Vec3(1.0f)}, {0.12f, Vec3(1.3f)}, {0.35f, Vec3(1.0f)}});
    AnimatorControllerBuilder looping;
    looping.state("Loop", loop);
    AnimatorControllerBuilder resting;
    resting.state("Hop", hop).state("Rest");
    resting.transition("Hop", "Rest").afterEnd();
    const AnimatorControllerRef loopController = looping.build();
    const AnimatorControllerRef restController = resting.build();
    int animators = 0, emitters = 0;

    world.setSceneBuilder([&](World& w) {
        int made = 0, withBehaviour = 0, roots = 0;
        while (made < objects) {
            GameObject& root = w.createObject("root");
            ++made;
            for (int c = 0; c < 4 && made < objects; ++c, ++made) {
                GameObject& part = w.createObject("part", &root);
                part.setLocalPosition({float(c), 0, 0});
                if (systems && c == 0) {
                    auto& ps = part.addComponent<ParticleSystem>();
                    ps.playOnAwake = roots % 20 == 0;
                    ++emitters;
                }
            }
            if (withBehaviour < behaviours)
                root.addComponent<Bobber>(&tick, (withBehaviour++ % 2) == 0);
            if (systems && roots % 25 == 0) {
                const int kind = roots / 25 % 3;
                auto& a = root.addComponent<Animator>(kind == 0 ? loopController : restController);
                a.setEnabled(kind != 2);
                ++animators;
            }
            ++roots;
        }
    });
    world.loadScene();
    for (int i = 0; i < 10; ++i) world.runFrame(1 / 60.0);  // past the starts

    for (auto _ : state) world.runFrame(1 / 60.0);

    state.counters["sequences"] = double(world.scheduler().runningCount());
    state.counters["objects"] = objects;
    state.counters["behaviours"] = behaviours;
    if (systems) {
        state.counters["animators"] = animators;
        state.counters["particleSystems"] = emitters;
    }
}

void BM_Frame(benchmark::State& state) { frameBench(state, false); }
void BM_FrameWithSystems(benchmark::State& state) { frameBench(state, true); }
BENCHMARK(BM_Frame)->Args({100, 500})->Args({400, 2000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithSystems)->Args({100, 500})->Args({400, 2000})->Unit(benchmark::kMicrosecond);

}  // namespace
