// CPU cost of Renderer::draw for a busy game frame, offscreen at 540x960 on whatever GL the
// machine has (llvmpipe in CI). "submit" times draw() alone with the GPU drained between
// iterations; "frame" includes glFinish, i.e. the whole frame on a software renderer (still,
// and with a chair in flight, whose moving shadow redraws the shadow map);
// "passes" gives each render pass's GPU milliseconds from the renderer's timer queries.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

namespace {

constexpr int kW = 540;
constexpr int kH = 960;

struct Context {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::Renderer> timed;

    Context() {
        // SDL reads these when it starts, so they must be set before the window is made. The 0
        // keeps a video driver chosen by the user, while the 1 forces the dummy audio driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::WindowConfig config;
        config.width = kW;
        config.height = kH;
        config.hidden = true;
        config.vsync = false;
        window = engine::Window::create(config);
        // On failure both renderers stay null, which ready() turns into a skipped benchmark.
        if (!window) return;
        renderer = engine::Renderer::create();
        engine::RendererConfig timing;
        timing.timePasses = true;
        // A second renderer, so the timer queries add nothing to the figures of the other
        // benchmarks.
        timed = engine::Renderer::create(timing);
    }
    ~Context() {  // before the window's GL context
        renderer.reset();
        timed.reset();
    }
};

// Built on the first call and shared from then on, so window and renderer start-up stays out of
// the timed loops.
Context& context() {
    static Context c;
    return c;
}

// 40 chairs of 5 boxes = 200 instances, water, an island, 50 particles, 20 interface items.
engine::RenderFrame busyFrame(int score) {
    using namespace engine;
    RenderFrame f;
    const glm::vec3 eye(6, 7, 12);
    f.camera.view = glm::lookAt(eye, glm::vec3(0, 3, 0), glm::vec3(0, 1, 0));
    f.camera.position = eye;
    // Order matters here: water is mesh 0, the island mesh 1 and the first chair's seat mesh 2,
    // the index BM_DrawFrameChairInFlight moves.
    f.meshes.push_back({MeshKind::Grid,
                        glm::scale(glm::mat4(1), {120, 1, 120}),
                        {0.56f, 0.8f, 0.84f, 1},
                        false,
                        Surface::Water});
    f.meshes.push_back({MeshKind::Box,
                        glm::scale(glm::translate(glm::mat4(1), {0, -0.5f, 0}), {10, 1, 4}),
                        {0.6f, 0.85f, 0.5f, 1},
                        false,
                        Surface::Terrain});
    for (int c = 0; c < 40; ++c) {
        // Eight chairs to a row, five rows up, each turned 0.3 rad further than the last. Chair 39
        // lands at x = 7 - 4 = 3, y = 0.6 * 4 = 2.4, z = 0 - 1 = -1.
        const glm::mat4 at = glm::rotate(
            glm::translate(glm::mat4(1), {(c % 8) - 4.0f, 0.6f * (c / 8), (c % 3) - 1.0f}),
            0.3f * c, {0, 1, 0});
        const glm::vec4 colour(0.3f + 0.015f * c, 0.5f, 0.9f - 0.01f * c, 1);
        f.meshes.push_back({MeshKind::Box, glm::scale(at, {1, 0.12f, 1}), colour, true});
        for (int leg = 0; leg < 3; ++leg) {
            f.meshes.push_back({MeshKind::Box,
                                glm::scale(glm::translate(at, {-0.4f + 0.4f * leg, -0.25f, 0.4f}),
                                           {0.1f, 0.45f, 0.1f}),
                                colour, true});
        }
        f.meshes.push_back({MeshKind::Box,
                            glm::scale(glm::translate(at, {0, 0.5f, -0.45f}), {1, 0.9f, 0.1f}),
                            colour, true});
    }
    for (int i = 0; i < 50; ++i) {
        f.particles.push_back({{0.1f * i, 4 + 0.05f * i, 1},
                               0.25f,
                               {1, 0.6f, 0.3f, 0.8f},
                               0.2f * i,
                               i % 2 ? ParticleShape::Square : ParticleShape::Disc});
    }
    for (int i = 0; i < 10; ++i) {
        // The tops run from 40 to 850, so the last 70 high item ends at 920, inside the 960 of the
        // target.
        const float y = 40.0f + 90.0f * i;
        f.interface.emplace_back(UiRectangle{{60, y, 420, 70}, {0.3f, 0.8f, 0.55f, 0.9f}, 35});
        UiLabel label;
        label.rect = {60, y, 420, 70};
        // The score shows up in this one label only, so two frames with different scores differ by
        // a single string.
        label.text = i == 0 ? std::to_string(score) : "BUTTON " + std::to_string(i);
        label.pixelSize = 36;
        f.interface.emplace_back(label);
    }
    return f;
}

// Call this before touching the renderer: when it returns false the benchmark is already marked as
// skipped and must return.
bool ready(benchmark::State& state) {
    if (!context().renderer) {
        state.SkipWithError("no GL context (SDL_VIDEODRIVER=offscreen needs Mesa's EGL)");
        return false;
    }
    return true;
}

// Describes the last draw of the untimed renderer, so it suits only benchmarks that draw with that
// one.
void reportStats(benchmark::State& state) {
    const auto& s = context().renderer->lastStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["meshes"] = s.meshInstances;
}

void BM_DrawSubmit(benchmark::State& state) {
    if (!ready(state)) return;
    const engine::RenderFrame frame = busyFrame(12);
    for (auto _ : state) {
        context().renderer->draw(frame, kW, kH);
        // Draining the GPU off the clock keeps one draw's leftover work from stalling the next
        // timed draw.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    reportStats(state);
}
BENCHMARK(BM_DrawSubmit)->Unit(benchmark::kMillisecond);

void BM_DrawFrame(benchmark::State& state) {
    if (!ready(state)) return;
    const engine::RenderFrame frame = busyFrame(12);
    for (auto _ : state) {
        context().renderer->draw(frame, kW, kH);
        glFinish();
    }
    reportStats(state);
    // A rate counter divides by the elapsed time: 200 iterations in 4 s read as 50.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time is used because a software renderer works on threads of its own, which the main
// thread's CPU time would miss.
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with a chair in flight: its shadow map is redrawn every draw, as it is while
// a throw flies (the still frame above keeps its map).
void BM_DrawFrameChairInFlight(benchmark::State& state) {
    if (!ready(state)) return;
    engine::RenderFrame frame = busyFrame(12);
    const glm::mat4 seat = frame.meshes[2].world;
    int step = 0;
    for (auto _ : state) {
        // The lift runs from 0.01 to 0.99 and then drops to 0, so it differs from the frame before
        // on every draw. Multiplying on the left moves the seat along the world's axes, whatever
        // its own rotation and scale.
        frame.meshes[2].world = glm::translate(glm::mat4(1), {0, 0.01f * (++step % 100), 0}) * seat;
        context().renderer->draw(frame, kW, kH);
        glFinish();
    }
    reportStats(state);
}
BENCHMARK(BM_DrawFrameChairInFlight)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawFramePasses(benchmark::State& state) {
    if (!ready(state)) return;
    const engine::RenderFrame frame = busyFrame(12);
    engine::Renderer& timed = *context().timed;
    // The times arrive a few frames late.
    for (int i = 0; i < 4; ++i) {
        timed.draw(frame, kW, kH);
        glFinish();
    }
    std::array<double, engine::kRenderPassCount> sum{};
    int counted = 0;
    for (auto _ : state) {
        timed.draw(frame, kW, kH);
        glFinish();
        const engine::RenderStats& s = timed.lastStats();
        // Draws without known times are left out of both sum and count, so the average below
        // divides by `counted`, not by the iterations.
        if (!s.passTimesKnown) continue;
        for (std::size_t p = 0; p < sum.size(); ++p) sum[p] += s.passMilliseconds[p];
        ++counted;
    }
    // Also guards the division below when no draw delivered times.
    if (counted == 0) {
        state.SkipWithError("no timer queries on this context");
        return;
    }
    for (std::size_t p = 0; p < sum.size(); ++p) {
        state.counters[std::string("ms_") +
                       engine::renderPassName(static_cast<engine::RenderPass>(p))] =
            sum[p] / counted;
    }
}
BENCHMARK(BM_DrawFramePasses)->Unit(benchmark::kMillisecond)->UseRealTime();

// The score changes every frame: one new string rasterised and uploaded per draw.
void BM_DrawSubmitNewScoreEachFrame(benchmark::State& state) {
    if (!ready(state)) return;
    int score = 0;
    for (auto _ : state) {
        // Building the frame is kept off the clock, so the added cost over BM_DrawSubmit comes
        // from drawing the changed label.
        state.PauseTiming();
        const engine::RenderFrame frame = busyFrame(++score);
        state.ResumeTiming();
        context().renderer->draw(frame, kW, kH);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    reportStats(state);
}
BENCHMARK(BM_DrawSubmitNewScoreEachFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Initialize takes the library's own flags out of argv, so whatever is left after it is a
    // mistake and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Makes the shared context before the first benchmark. Without a window the run still goes on,
    // and the benchmarks report themselves as skipped.
    if (context().window) std::printf("GL: %s\n", context().window->glDescription().c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
