/*
 * Measures how forgiving bottle mode is, then plays it. A scan runs each distinct hold in a forked
 * copy of the one Game, so the parent's state stays put while the outcomes come back as small
 * integers, which are joined into windows of milliseconds. The first part scans each platform
 * distance; the second scans, throws for real in the parent and waits until the next attempt can
 * start. That wait matters, because the next scan forks from whatever state the parent is in.
 */
#include "app/autoplay/BottleAutoplay.h"

#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayKit.h"
#include "app/autoplay/BottleStage.h"
#include "app/autoplay/TrialPool.h"
#include "app/runtime/HeadlessHost.h"
#include "app/runtime/Runtime.h"
#include "bottle/BottleButtonControl.h"
#include "bottle/BottlePaths.h"
#include "bottle/GateSensor.h"
#include "bottle/PlatformDistances.h"
#include "game/Main.h"
#include "platform/dynamics/RigidBody.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

constexpr double kFrame = kAutoplayFrame;
// Longer than any throw, catapult flight and dab take.
constexpr double kAttemptLimit = 8.0;

// These values travel back from the forked trials as plain integers. kMissed must stay the
// largest, because tryHolds takes a greater code as a miss.
enum Outcome : int { kScored = 0, kLandedOnly = 1, kMissed = 2 };

struct Game : AutoplayGame {
    GateSensor* gate = nullptr;

    explicit Game(std::uint64_t seed) : AutoplayGame(seed) {
        stageBottleMode(runtime.world());
        runtime.frame();
        // Stays null without a controller; runBottleAutoplay tests it before using the rest of the
        // game.
        gate = controller ? controller->gateSensorRef : nullptr;
    }

    float platformZ() const {
        return input->bottleModeGroup->find(paths::kButtonPlatform)->localPosition().z;
    }

    // Position and angular drag belong together: each distance has its own drag for the bottle, so
    // setting one without the other would measure a mixed setup.
    void placePlatform(const PlatformDistance& d) {
        input->bottleModeGroup->find(paths::kButtonPlatform)->setLocalPosition(platformPosition(d));
        input->bottleModeGroup->find(paths::kBottle)
            ->getComponent<engine::RigidBody>()
            ->setAngularDrag(d.bottleAngularDrag);
    }

    /// Runs the attempt to its end: a point, or the next attempt set up, or the run over.
    Outcome finish() {
        // The score is compared with its value after the release, so points from earlier attempts
        // don't count.
        const int before = controller->getCurrentScore();
        bool landed = false;
        for (int i = 0; i < int(kAttemptLimit / kFrame); ++i) {
            // Latched, because the trigger may be off again by the time the attempt ends.
            landed |= gate->bottleButtonCtrl->triggered;
            // Tested before the end conditions, so a point still counts when the same frame also
            // allows touch again or ends the run.
            if (controller->getCurrentScore() > before) return kScored;
            if (input->touchAllowed || controller->state == kGameOver) break;
            runtime.frame();
        }
        return landed ? kLandedOnly : kMissed;
    }

    /// After a point, runs on until the dab is over and the next attempt can start.
    bool ready() {
        for (int i = 0; i < int(kAttemptLimit / kFrame); ++i) {
            if (input->touchAllowed) return true;
            runtime.frame();
        }
        // The loop's last frame has not been looked at yet, hence one more test.
        return input->touchAllowed;
    }
};

// Each distinct hold (in frames) is tried in a forked copy of the game.
std::map<int, Outcome> tryHolds(Game& game, const std::vector<int>& holdFrames, int parallel) {
    std::map<int, Outcome> result;
    for (auto [frames, code] : runForked(holdFrames, parallel, [&](int f) {
             return int(game.throwWith(f) ? game.finish() : kMissed);
         }))
        result[frames] = code <= kMissed ? Outcome(code) : kMissed;
    return result;
}

using Windows = std::vector<std::pair<int, int>>;  // first and last hold of each, ms

struct Scan {
    Windows landing;
    Windows scoring;
};

Scan scanHolds(Game& game, const AutoplayOptions& o, int parallel) {
    std::vector<int> frames;
    // framesForHold does not decrease as ms grows, so comparing with the last entry is enough to
    // drop duplicates. With 10 ms steps, 10 and 20 ms share frame count 1 and are tried once.
    for (int ms = 0; ms <= o.maxHoldMs; ms += o.stepMs)
        if (frames.empty() || frames.back() != framesForHold(ms))
            frames.push_back(framesForHold(ms));
    const std::map<int, Outcome> outcome = tryHolds(game, frames, parallel);
    auto windows = [&](auto ok) {
        Windows w;
        int start = -1;
        // Goes one step past the longest hold so that a window still open there gets closed: with
        // a limit of 1400 and steps of 10, the pass at 1410 ends it at 1400. The limit is tested
        // before outcome.at, which would throw for a frame count that was not tried.
        for (int ms = 0; ms <= o.maxHoldMs + o.stepMs; ms += o.stepMs) {
            const bool in = ms <= o.maxHoldMs && ok(outcome.at(framesForHold(ms)));
            if (in && start < 0) start = ms;
            if (!in && start >= 0) {
                w.emplace_back(start, ms - o.stepMs);
                start = -1;
            }
        }
        return w;
    };
    // A scoring hold counts as a landing too, so each scoring window lies inside a landing window.
    return {windows([](Outcome c) { return c != kMissed; }),
            windows([](Outcome c) { return c == kScored; })};
}

void printWindows(std::FILE* out, const char* what, const Windows& w, int stepMs) {
    std::fprintf(out, " %s", what);
    if (w.empty()) std::fprintf(out, " none");
    // The width counts one step per hold: 100-130 ms in steps of 10 is four holds, printed as 40
    // ms, and a single hold is 10 ms wide.
    for (auto [a, b] : w) std::fprintf(out, " %d-%d ms (%d ms)", a, b, b - a + stepMs);
}

// Returns {-1, -1} when there is no window, which the callers recognise by the negative first
// value. Among equally wide windows the earliest wins.
std::pair<int, int> widest(const Windows& w) {
    std::pair<int, int> best{-1, -1};
    for (auto win : w)
        if (best.first < 0 || win.second - win.first > best.second - best.first) best = win;
    return best;
}

}  // namespace

int runBottleAutoplay(const AutoplayOptions& o, std::FILE* out) {
    const auto started = std::chrono::steady_clock::now();
    const int parallel = trialsAtOnce(o.parallel);
    Game game(o.seed);
    if (!game.gate) {
        std::fprintf(out, "the scene has no bottle mode\nlandings: 0\n");
        return 0;
    }

    // Every attempt at one distance starts from the same state, so one scan per distance
    // tells the player's margin there.
    for (const PlatformDistance& d : platformDistances()) {
        game.placePlatform(d);
        const Scan s = scanHolds(game, o, parallel);
        std::fprintf(out, "distance %.1f:", double(d.z));
        printWindows(out, "landing", s.landing, o.stepMs);
        std::fprintf(out, ";");
        printWindows(out, "scoring", s.scoring, o.stepMs);
        const auto w = widest(s.scoring);
        std::fprintf(out, "; widest scoring %d ms\n",
                     w.first < 0 ? 0 : w.second - w.first + o.stepMs);
        std::fflush(out);
    }
    // The distance scans left the platform at the last place, so it goes back to the front one
    // before the attempts that are played.
    game.placePlatform(platformDistances().front());

    int landings = 0;
    std::vector<int> widestByAttempt;
    for (int attempt = 1; attempt <= o.landings; ++attempt) {
        const float z = game.platformZ();
        const Scan s = scanHolds(game, o, parallel);
        const auto w = widest(s.scoring);
        widestByAttempt.push_back(w.first < 0 ? 0 : w.second - w.first + o.stepMs);
        std::fprintf(out, "attempt %d at %.1f:", attempt, double(z));
        printWindows(out, "scoring", s.scoring, o.stepMs);
        if (w.first < 0) {
            std::fprintf(out, "; nothing scores\n");
            break;
        }
        // Rounds the middle down to a multiple of the step, so the throw uses a hold that the scan
        // tried: 100-130 ms gives 115, then 110. As the window starts on a multiple too, the
        // result can't fall below it.
        const int chosen = (w.first + w.second) / 2 / o.stepMs * o.stepMs;
        std::fprintf(out, "; throws with %d ms\n", chosen);
        std::fflush(out);
        // This throw runs in the parent game, not in a fork, and so moves the run forward.
        game.throwWith(framesForHold(chosen));
        if (game.finish() != kScored || !game.ready()) {
            std::fprintf(out,
                         "attempt %d did not score when replayed: the run is not deterministic\n",
                         attempt);
            break;
        }
        ++landings;
    }
    reportWidestWindows(out, widestByAttempt);
    reportRunEnd(out, started, parallel, landings);
    return landings;
}

}  // namespace tumbleseat
