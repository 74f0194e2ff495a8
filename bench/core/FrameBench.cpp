// Cost of one headless frame of the engine core, with no physics or rendering attached: the
// object tree, the per-frame behaviours and their running sequences.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/World.h"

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
/// half of them on a reused 0.1 s wait and half on the end of the frame.
void BM_Frame(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    const int objects = static_cast<int>(state.range(1));
    const WaitSeconds tick(0.1);
    World world;
    world.setSceneBuilder([&](World& w) {
        int made = 0, withBehaviour = 0;
        while (made < objects) {
            GameObject& root = w.createObject("root");
            ++made;
            for (int c = 0; c < 4 && made < objects; ++c, ++made)
                w.createObject("part", &root).setLocalPosition({float(c), 0, 0});
            if (withBehaviour < behaviours)
                root.addComponent<Bobber>(&tick, (withBehaviour++ % 2) == 0);
        }
    });
    world.loadScene();
    for (int i = 0; i < 10; ++i) world.runFrame(1 / 60.0);  // past the starts

    for (auto _ : state) world.runFrame(1 / 60.0);

    state.counters["sequences"] = double(world.scheduler().runningCount());
    state.counters["objects"] = objects;
    state.counters["behaviours"] = behaviours;
}
BENCHMARK(BM_Frame)->Args({100, 500})->Args({400, 2000})->Unit(benchmark::kMicrosecond);

}  // namespace
