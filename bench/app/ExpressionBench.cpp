// A script's sum of many terms, evaluated as `print` and `until` evaluate it: the time per term
// should stay flat as the sum grows (the fitted complexity: O(N)).
#include <benchmark/benchmark.h>

#include <string>

#include "app/script/Expression.h"
#include "platform/core/World.h"

namespace {

void LongSum(benchmark::State& state) {
    std::string text = "1";
    for (int i = 1; i < state.range(0); ++i) text += " + 1";
    engine::World world;
    for (auto _ : state) benchmark::DoNotOptimize(tumbleseat::evaluateValue(world, text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LongSum)->RangeMultiplier(4)->Range(16, 1000)->Complexity();

}  // namespace
