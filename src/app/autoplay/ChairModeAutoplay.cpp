#include "app/autoplay/ChairModeAutoplay.h"

#include <chrono>
#include <cmath>
#include <map>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayKit.h"
#include "app/autoplay/TrialPool.h"
#include "app/runtime/HeadlessHost.h"
#include "app/runtime/Runtime.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

// Longer than any judgement: a bounce throw with slow motion takes about ten real seconds.
constexpr int kJudgeFrames = 60 * 20;

struct Game : AutoplayGame {
    Game(std::uint64_t seed, void (main::*modeButton)()) : AutoplayGame(seed) {
        (controller->*modeButton)();
        for (int i = 0; i < 600 && !controller->allowModeChange; ++i) runtime.frame();
        // The sets' slides end a little after the switch is accepted again.
        for (int i = 0; i < 120; ++i) runtime.frame();
    }

    /// Runs until the throw is judged (the next throw is allowed or the run is over).
    HoldTrial judge() {
        HoldTrial t;
        const int before = controller->getCurrentScore();
        for (int i = 0; i < kJudgeFrames; ++i) {
            runtime.frame();
            if (runtime.world().clock().timeScale() < 1.0f) t.slowMotion = true;
            if (input->touchAllowed || controller->state == kGameOver) break;
        }
        t.landed = controller->getCurrentScore() > before;
        return t;
    }
};

// Each distinct hold is tried in a forked copy of the game; its exit code tells the trial:
// bit 0 landed, bit 1 slow motion.
std::map<int, HoldTrial> tryHolds(Game& game, const std::vector<int>& holdFrames, int parallel) {
    const std::map<int, int> codes = runForked(holdFrames, parallel, [&](int frames) {
        game.throwWith(frames);
        const HoldTrial t = game.judge();
        return (t.landed ? 1 : 0) | (t.slowMotion ? 2 : 0);
    });
    std::map<int, HoldTrial> result;
    for (auto [frames, code] : codes)
        result[frames] =
            code == kTrialFailed ? HoldTrial{} : HoldTrial{(code & 1) != 0, (code & 2) != 0};
    return result;
}

}  // namespace

int runChairModeAutoplay(const ChairModeAutoplay& mode, const AutoplayOptions& o, std::FILE* out) {
    const auto started = std::chrono::steady_clock::now();
    const int parallel = trialsAtOnce(o.parallel);
    Game game(o.seed, mode.modeButton);
    int landings = 0;
    for (int throwNo = 1; throwNo <= o.landings; ++throwNo) {
        std::vector<int> frames;
        for (int ms = 0; ms <= o.maxHoldMs; ms += o.stepMs)
            if (frames.empty() || frames.back() != framesForHold(ms))
                frames.push_back(framesForHold(ms));
        const std::map<int, HoldTrial> tried = tryHolds(game, frames, parallel);

        // Windows of consecutive landing holds, each with its trials.
        std::vector<std::vector<std::pair<int, HoldTrial>>> windows(1);
        std::vector<std::pair<int, HoldTrial>> landingHolds;
        for (int ms = 0; ms <= o.maxHoldMs; ms += o.stepMs) {
            const auto it = tried.find(framesForHold(ms));
            const HoldTrial t = it == tried.end() ? HoldTrial{} : it->second;
            if (t.landed) {
                windows.back().emplace_back(ms, t);
                landingHolds.emplace_back(ms, t);
            } else if (!windows.back().empty()) {
                windows.emplace_back();
            }
        }
        if (windows.back().empty()) windows.pop_back();

        std::fprintf(out, "throw %d (%s): windows", throwNo, mode.modeName);
        if (windows.empty()) std::fprintf(out, " none");
        const std::vector<std::pair<int, HoldTrial>>* widest = nullptr;
        for (const auto& w : windows) {
            std::fprintf(out, " %d-%d ms (%d ms", w.front().first, w.back().first,
                         w.back().first - w.front().first + o.stepMs);
            if (mode.describeWindow) mode.describeWindow(out, w);
            std::fprintf(out, ")");
            if (!widest || w.size() > widest->size()) widest = &w;
        }
        if (mode.describeThrow) mode.describeThrow(out, landingHolds);
        if (!widest) {
            std::fprintf(out, "; nothing lands\n");
            break;
        }
        const int chosen = (widest->front().first + widest->back().first) / 2 / o.stepMs * o.stepMs;
        std::fprintf(out, "; throws with %d ms\n", chosen);
        std::fflush(out);
        game.throwWith(framesForHold(chosen));
        if (!game.judge().landed) {
            std::fprintf(out, "throw %d did not land when replayed: the run is not deterministic\n",
                         throwNo);
            break;
        }
        ++landings;
    }
    reportRunEnd(out, started, parallel, landings);
    return landings;
}

}  // namespace tumbleseat
