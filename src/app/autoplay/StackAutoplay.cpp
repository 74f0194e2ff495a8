/*
 * Tries the candidate holds for a throw in forked copies, merges neighbouring holds that land into
 * windows, then makes one real throw with the middle of the widest. Only that real throw advances
 * this process's game, so the next trials start from the state it leaves. The run stops at the
 * requested landings, when nothing lands, or when the real throw does not repeat its trial's
 * landing.
 */
#include "app/autoplay/StackAutoplay.h"

#include <chrono>
#include <cmath>
#include <map>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayKit.h"
#include "app/autoplay/TrialPool.h"
#include "app/runtime/HeadlessHost.h"
#include "app/runtime/Runtime.h"
#include "game/Main.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

constexpr double kFrame = kAutoplayFrame;

struct Game : AutoplayGame {
    using AutoplayGame::AutoplayGame;

    /// Runs until the throw is judged: true when it landed.
    bool judge() {
        const int before = controller->getCurrentScore();
        // The time-out plus one second, in frames, bounds the wait if neither touch nor game over
        // comes.
        const int limit = int((input->timeOut + 1.0) / kFrame);
        for (int i = 0; i < limit; ++i) {
            runtime.frame();
            if (input->touchAllowed || controller->state == kGameOver) break;
        }
        return controller->getCurrentScore() > before;
    }

    /// A trial only needs to know whether the chair touched the sensor.
    bool lands(int frames) {
        if (!throwWith(frames)) return false;
        const int before = controller->getCurrentScore();
        const int limit = int((input->timeOut + 0.5) / kFrame);
        for (int i = 0; i < limit; ++i) {
            // The score is checked before the touch flag, so a throw that scores in the frame that
            // reopens touch still counts as landed.
            if (controller->getCurrentScore() > before) return true;
            if (input->touchAllowed || controller->state == kGameOver) return false;
            runtime.frame();
        }
        return controller->getCurrentScore() > before;
    }
};

// Each distinct hold (in frames) is tried in a forked copy of the game.
std::map<int, bool> tryHolds(Game& game, const std::vector<int>& holdFrames, int parallel) {
    std::map<int, bool> result;
    // A child that died or never started reports kTrialFailed, which is not 1 and so counts as a
    // miss.
    for (auto [frames, code] :
         runForked(holdFrames, parallel, [&](int f) { return game.lands(f) ? 1 : 0; }))
        result[frames] = code == 1;
    return result;
}

}  // namespace

int ThrowWindows::widest() const {
    int best = 0;
    for (auto [a, b] : windows) best = std::max(best, b - a + 10);
    return best;
}

int runStackAutoplay(const AutoplayOptions& o, std::FILE* out) {
    const auto started = std::chrono::steady_clock::now();
    const int parallel = trialsAtOnce(o.parallel);
    Game game(o.seed);
    int landings = 0;
    std::vector<int> widestByThrow;
    for (int throwNo = 1; throwNo <= o.landings; ++throwNo) {
        std::vector<int> frames;
        // Neighbouring holds can round to the same frame count; skipping the repeat saves a fork,
        // and the lookup by frame count below still serves both.
        for (int ms = 0; ms <= o.maxHoldMs; ms += o.stepMs)
            if (frames.empty() || frames.back() != framesForHold(ms))
                frames.push_back(framesForHold(ms));
        const std::map<int, bool> landed = tryHolds(game, frames, parallel);

        ThrowWindows w;
        int start = -1;
        // One step past the longest hold `ok` is false, which closes a window still open there.
        // With 10 ms steps, landings from 200 to 230 and a miss at 240 store 200-230, reported as
        // 40 ms wide.
        for (int ms = 0; ms <= o.maxHoldMs + o.stepMs; ms += o.stepMs) {
            const bool ok = ms <= o.maxHoldMs && landed.at(framesForHold(ms));
            if (ok && start < 0) start = ms;
            if (!ok && start >= 0) {
                w.windows.emplace_back(start, ms - o.stepMs);
                start = -1;
            }
        }
        std::pair<int, int> widest{-1, -1};
        // A window one step wide (first == last) is still a window: the first one found wins
        // among equals.
        for (auto win : w.windows)
            if (widest.first < 0 || win.second - win.first > widest.second - widest.first)
                widest = win;
        std::fprintf(out, "throw %d: windows", throwNo);
        if (w.windows.empty()) std::fprintf(out, " none");
        for (auto [a, b] : w.windows)
            std::fprintf(out, " %d-%d ms (%d ms)", a, b, b - a + o.stepMs);
        widestByThrow.push_back(widest.first < 0 ? 0 : widest.second - widest.first + o.stepMs);
        if (widest.first < 0) {
            std::fprintf(out, "; nothing lands\n");
            break;
        }
        // Rounds the middle down to a hold that was tried: 200-250 in steps of 10 gives 225, then
        // 220.
        w.chosenMs = (widest.first + widest.second) / 2 / o.stepMs * o.stepMs;
        std::fprintf(out, "; throws with %d ms\n", w.chosenMs);
        std::fflush(out);
        game.throwWith(framesForHold(w.chosenMs));
        if (!game.judge()) {
            std::fprintf(out, "throw %d did not land when replayed: the run is not deterministic\n",
                         throwNo);
            break;
        }
        ++landings;
    }
    reportWidestWindows(out, widestByThrow);
    reportRunEnd(out, started, parallel, landings);
    return landings;
}

}  // namespace tumbleseat
