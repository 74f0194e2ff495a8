/*
 * Plays a chair mode by trying holds before each throw. The Game constructor enters the mode and
 * lets it settle; after that every trial forks from the game's current state, throws, judges and
 * packs its HoldTrial into an integer that the parent unpacks. Results per frame count are spread
 * back over the milliseconds, cut into windows and printed with the mode's callbacks. The chosen
 * hold is then thrown in the parent itself, which gives the next round its starting state, and the
 * run stops at the first throw that fails to land.
 */
#include "app/autoplay/ChairModeAutoplay.h"

#include <algorithm>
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
// A trial's exit code: bit 0 landed, bit 1 slow motion, bit 2 on course, then the seconds to
// the point.
constexpr int kSecondsShift = 3;
// Four bits of seconds above three flags make 7 + (15 << 3) = 127 the largest code, which fits the
// eight bits of a process's exit status.
constexpr int kSecondsMask = 15;

struct Game : AutoplayGame {
    Game(std::uint64_t seed, void (main::*modeButton)()) : AutoplayGame(seed) {
        (controller->*modeButton)();
        // Waits at most 600 frames, ten seconds at 60 a second, and then goes on whether or not
        // the mode change has finished.
        for (int i = 0; i < 600 && !controller->allowModeChange; ++i) runtime.frame();
        // The sets' slides end a little after the switch is accepted again.
        for (int i = 0; i < 120; ++i) runtime.frame();
    }

    /// Runs until the throw is judged (the next throw is allowed or the run is over).
    HoldTrial judge(const std::function<bool(const InputControl&)>& onCourse) {
        HoldTrial t;
        const engine::Clock& clock = runtime.world().clock();
        // Taken after throwWith has run the release's frame, so the seconds count from there.
        const double released = clock.gameTime();
        const int before = controller->getCurrentScore();
        for (int i = 0; i < kJudgeFrames; ++i) {
            runtime.frame();
            if (clock.timeScale() < 1.0f) t.slowMotion = true;
            // Tested only while touch is blocked, which leaves out the moment when the next throw
            // is already allowed, and no more once it has held.
            if (onCourse && !t.onCourse && !input->touchAllowed) t.onCourse = onCourse(*input);
            // Only the first rise of the score sets the time; later points of the same throw leave
            // it alone.
            if (!t.landed && controller->getCurrentScore() > before) {
                t.landed = true;
                t.scoredAfter = int(std::lround(clock.gameTime() - released));
            }
            // Comes after the score test, so a point made in the frame that ends the throw is
            // still recorded.
            if (input->touchAllowed || controller->state == kGameOver) break;
        }
        return t;
    }
};

// Each distinct hold is tried in a forked copy of the game; its exit code tells the trial.
std::map<int, HoldTrial> tryHolds(Game& game, const ChairModeAutoplay& mode,
                                  const std::vector<int>& holdFrames, int parallel) {
    const std::map<int, int> codes = runForked(holdFrames, parallel, [&](int frames) {
        game.throwWith(frames);
        const HoldTrial t = game.judge(mode.onCourse);
        // A landing with slow motion after 3 s, not on course, becomes 1 + 2 + (3 << 3) = 27.
        // Capping the seconds at 15 keeps them within their four bits.
        return (t.landed ? 1 : 0) | (t.slowMotion ? 2 : 0) | (t.onCourse ? 4 : 0) |
               (std::min(t.scoredAfter, kSecondsMask) << kSecondsShift);
    });
    std::map<int, HoldTrial> result;
    for (auto [frames, code] : codes) {
        // Must be tested before unpacking, or the bits of the failure code would be read as a
        // result. A failed trial counts as a hold that did not land.
        if (code == kTrialFailed) {
            result[frames] = HoldTrial{};
            continue;
        }
        HoldTrial& t = result[frames];
        t.landed = (code & 1) != 0;
        t.slowMotion = (code & 2) != 0;
        t.onCourse = (code & 4) != 0;
        t.scoredAfter = (code >> kSecondsShift) & kSecondsMask;
    }
    return result;
}

// The pointer refers into the given vector, so that vector must outlive it. Null means no windows;
// the first of equally long windows wins.
const HoldTrials* widestOf(const std::vector<HoldTrials>& windows) {
    const HoldTrials* widest = nullptr;
    for (const auto& w : windows)
        if (!widest || w.size() > widest->size()) widest = &w;
    return widest;
}

}  // namespace

std::vector<HoldTrials> windowsWhere(const HoldTrials& trials,
                                     const std::function<bool(const HoldTrial&)>& keep) {
    // The last window is the one being filled. A rejected trial opens a new one only if the last
    // has entries, so repeated rejections add nothing: no, yes, yes, no, no, yes gives two
    // windows. An empty one left at the end is dropped.
    std::vector<HoldTrials> windows(1);
    for (const auto& t : trials) {
        if (keep(t.second))
            windows.back().push_back(t);
        else if (!windows.back().empty())
            windows.emplace_back();
    }
    if (windows.back().empty()) windows.pop_back();
    return windows;
}

void printWindowSpan(std::FILE* out, const HoldTrials& w, int stepMs) {
    std::fprintf(out, " %d-%d ms (%d ms", w.front().first, w.back().first,
                 w.back().first - w.front().first + stepMs);
}

int runChairModeAutoplay(const ChairModeAutoplay& mode, const AutoplayOptions& o, std::FILE* out) {
    const auto started = std::chrono::steady_clock::now();
    const int parallel = trialsAtOnce(o.parallel);
    Game game(o.seed, mode.modeButton);
    int landings = 0;
    std::vector<int> widestByThrow;
    for (int throwNo = 1; throwNo <= o.landings; ++throwNo) {
        std::vector<int> frames;
        for (int ms = 0; ms <= o.maxHoldMs; ms += o.stepMs)
            if (frames.empty() || frames.back() != framesForHold(ms))
                frames.push_back(framesForHold(ms));
        const std::map<int, HoldTrial> tried = tryHolds(game, mode, frames, parallel);

        HoldTrials trials;
        for (int ms = 0; ms <= o.maxHoldMs; ms += o.stepMs) {
            // Several hold times can share one frame count and so one result: with 10 ms steps, 10
            // and 20 ms both read frame count 1. Each still gets its own entry, so a window's size
            // times the step is its width.
            const auto it = tried.find(framesForHold(ms));
            trials.emplace_back(ms, it == tried.end() ? HoldTrial{} : it->second);
        }
        const auto landed = [](const HoldTrial& t) { return t.landed; };
        const std::vector<HoldTrials> windows = windowsWhere(trials, landed);

        std::fprintf(out, "throw %d (%s): windows", throwNo, mode.modeName);
        if (windows.empty()) std::fprintf(out, " none");
        for (const auto& w : windows) {
            printWindowSpan(out, w, o.stepMs);
            if (mode.describeWindow) mode.describeWindow(out, w);
            std::fprintf(out, ")");
        }
        if (mode.describeThrow) mode.describeThrow(out, trials);
        // Kept in a named variable because widest may point into it until the hold is chosen.
        const std::vector<HoldTrials> preferred =
            mode.preferred ? windowsWhere(trials, mode.preferred) : std::vector<HoldTrials>{};
        const HoldTrials* widestLanding = widestOf(windows);
        // Records the widest window of all landings even when a preferred one is thrown into, so
        // the closing report measures landing alone.
        widestByThrow.push_back(widestLanding ? int(widestLanding->size()) * o.stepMs : 0);
        const HoldTrials* widest = preferred.empty() ? widestLanding : widestOf(preferred);
        if (!widest) {
            std::fprintf(out, "; nothing lands\n");
            break;
        }
        // The middle is rounded down to a step that was tried: 200-250 ms gives 225, then 220 with
        // 10 ms steps.
        const int chosen = (widest->front().first + widest->back().first) / 2 / o.stepMs * o.stepMs;
        std::fprintf(out, "; throws with %d ms\n", chosen);
        std::fflush(out);
        game.throwWith(framesForHold(chosen));
        // Judging also runs the parent on until the next throw is allowed, the state from which
        // the next scan forks.
        if (!game.judge(mode.onCourse).landed) {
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
