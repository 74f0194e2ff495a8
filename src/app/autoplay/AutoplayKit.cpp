/*
 * Holds what the autoplay tools share: turning milliseconds into frames, pressing the play area,
 * starting a game and printing the closing report lines. AutoplayGame loads the scene and runs one
 * frame before it looks up the components.
 */
#include "app/autoplay/AutoplayKit.h"

#include <algorithm>
#include <cmath>

#include "game/Main.h"
#include "play/InputControl.h"

namespace tumbleseat {

int framesForHold(int ms) { return int(std::lround(ms / 1000.0 / kAutoplayFrame)); }

bool holdOnPlayArea(HeadlessHost& host, Runtime& runtime, int frames) {
    const auto at = host.playAreaPoint();
    if (!at) return false;
    host.pointerDown(*at);
    // Runs frames + 1 frames with the pointer down, so a hold of 0 still has one pressed frame.
    for (int i = 0; i <= frames; ++i) runtime.frame();
    host.pointerUp(*at);
    runtime.frame();
    return true;
}

AutoplayGame::AutoplayGame(std::uint64_t seed) : runtime(seed) {
    loadGame(runtime, assets);
    runtime.frame();
    controller = runtime.world().findComponent<main>();
    input = runtime.world().findComponent<InputControl>();
}

void reportWidestWindows(std::FILE* out, const std::vector<int>& widestByThrow) {
    if (widestByThrow.empty()) return;
    std::fprintf(out, "first window: %d ms\n", widestByThrow.front());
    if (widestByThrow.size() < 2) return;
    const auto [narrowest, widest] =
        std::minmax_element(widestByThrow.begin() + 1, widestByThrow.end());
    std::fprintf(out, "later windows: %d-%d ms\n", *narrowest, *widest);
}

void reportRunEnd(std::FILE* out, std::chrono::steady_clock::time_point started, int parallel,
                  int landings) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(out, "time: %.1f s with %d trials at a time\n", seconds, parallel);
    std::fprintf(out, "landings: %d\n", landings);
}

}  // namespace tumbleseat
