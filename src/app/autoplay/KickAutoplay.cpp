#include "app/autoplay/KickAutoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayKit.h"
#include "app/autoplay/KickAimBand.h"
#include "app/autoplay/KickVerdict.h"
#include "app/autoplay/TrialPool.h"
#include "app/autoplay/TrialTree.h"
#include "app/runtime/HeadlessHost.h"
#include "app/runtime/Runtime.h"
#include "game/Main.h"
#include "game/ScreenPaths.h"
#include "kick/KickModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "play/InputControl.h"
#include "scene/sets/kick/KickTuning.h"

namespace tumbleseat {

namespace {

struct Game : AutoplayGame {
    KickModeManager* kick = nullptr;

    explicit Game(std::uint64_t seed) : AutoplayGame(seed) {
        kick = KickModeManager::find(runtime.world());
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame();
    }

    void tap() {
        const auto at = host.playAreaPoint();
        if (!at) return;
        host.pointerDown(*at);
        runtime.frame();
        host.pointerUp(*at);
        runtime.frame();
    }

    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            runtime.frame();
        }
        return done();
    }

    /// Into kick mode through its button in the menu, as a player goes there.
    void enterKickMode() {
        if (engine::GameObject* menu = controller->mainMenu)
            if (engine::GameObject* button = menu->find(std::string(paths::kModeButtons) + "/5")) {
                host.tap(button->path());
                frames(2);
            }
    }

    /// Frames until the meter runs (the boss winds up first).
    void openMeter() {
        runUntil([&] { return kick->waitForce && kick->allowTouch; }, 2);
    }

    bool aiming() const { return kick->actionID == 0 && kick->allowTouch; }
    bool bossChoosing() const { return kick->actionID == 2 && kick->waitForce && kick->allowTouch; }
    int score() const { return controller->currentScore; }
    int coins() const { return controller->getCoinsQuantity(); }
};

// The meter position a magnitude tap fixes, by the frames between the tap before it (or the
// opening of the boss's meter) and it: one frame each, as a player would tap.
// The meter runs the same way for the chair and the boss, so it is measured once, on the chair.
std::map<int, int> tapFramesByMagnitude(Game& g, int parallel) {
    constexpr int kDelays = 200, kBranches = 4;
    TrialTree tree(parallel, kDelays);
    // Each branch opens the meter and lets it run through its share of the delays, a leaf
    // tapping at each frame: one branch alone would fork every leaf in turn.
    runForked({0, 1, 2, 3}, kBranches, [&](int branch) {
        g.tap();
        g.openMeter();
        const int first = branch * kDelays / kBranches, end = (branch + 1) * kDelays / kBranches;
        g.frames(first);
        for (int d = first; d < end; ++d) {
            if (d > first) g.frames(1);
            tree.fork(std::size_t(d), [&] {
                g.tap();
                g.frames(8);
                return g.kick->actionID == 2 ? g.kick->chairMagnitude : 0;
            });
        }
        tree.waitForLeaves();
        return 0;
    });
    // For each meter position, the middle of the first run of delays that fixes it.
    std::map<int, int> chosen;
    std::map<int, std::pair<int, int>> runs;
    int previous = -1, start = 0;
    for (int d = 0; d < kDelays; ++d) {
        const int m = tree.result(std::size_t(d)) == kTrialFailed ? 0 : tree.result(std::size_t(d));
        if (m != previous) start = d;
        previous = m;
        if (m > 0 && (!runs.count(m) || runs[m].first == start)) runs[m] = {start, d};
    }
    for (auto& [m, r] : runs) chosen[m] = (r.first + r.second) / 2;
    return chosen;
}

// Kicks of the chair at each of `aims` (frames from the opening of aiming) with every meter
// position, keyed aim frames x 100 + magnitude: for each, 0 when the chair does not land, else
// 1 + twice its pitch above level in degrees. A branch per aim taps it and lets the meter run,
// a leaf per magnitude tapping where that magnitude's tap falls (at most `parallel` leaves at
// once, and as many branches, which mostly wait); a leaf ends as soon as its kick is judged or
// certainly lost.
std::map<int, int> kickTrials(Game& game, const std::map<int, int>& magnitudeTaps,
                              const std::vector<int>& aims, int parallel) {
    const int before = game.score();
    std::vector<std::pair<int, int>> byTapFrame;  // (frames after the meter opens, magnitude)
    for (const auto& [m, frames] : magnitudeTaps) byTapFrame.push_back({frames, m});
    std::sort(byTapFrame.begin(), byTapFrame.end());
    const std::size_t perAim = byTapFrame.size();
    TrialTree tree(parallel, aims.size() * perAim);
    std::vector<int> aimIndex;
    for (std::size_t i = 0; i < aims.size(); ++i) aimIndex.push_back(int(i));
    runForked(aimIndex, parallel, [&](int i) {
        game.frames(aims[std::size_t(i)]);
        game.tap();
        game.openMeter();
        int frames = 0;
        for (std::size_t k = 0; k < perAim; ++k) {
            game.frames(byTapFrame[k].first - frames);
            frames = byTapFrame[k].first;
            tree.fork(std::size_t(i) * perAim + k, [&] {
                game.tap();
                const bool judged = game.runUntil(
                    [&] {
                        return game.score() > before || game.aiming() ||
                               kickCertainlyLost(*game.kick, game.runtime.world());
                    },
                    8);
                if (!judged || game.score() <= before) return 0;
                return 1 + std::min(250, int(std::lround(game.kick->angle / 0.017453292f * 2)));
            });
        }
        tree.waitForLeaves();
        return 0;
    });
    std::map<int, int> landed;
    for (std::size_t i = 0; i < aims.size(); ++i)
        for (std::size_t k = 0; k < perAim; ++k) {
            const int r = tree.result(i * perAim + k);
            landed[aims[i] * 100 + byTapFrame[k].second] = r == kTrialFailed ? 0 : r;
        }
    return landed;
}

// Every aim tap over half the arrow's swing (every `aimStep` frames from the opening of
// aiming), each with every meter position.
std::map<int, int> landingTrials(Game& game, const std::map<int, int>& magnitudeTaps, int aimStep,
                                 int parallel) {
    const int kHalfSwing = int(std::lround(tuning::kArrowSwingSeconds * 30.0f));
    std::vector<int> aims;
    for (int a = 0; a <= kHalfSwing; a += aimStep) aims.push_back(a);
    return kickTrials(game, magnitudeTaps, aims, parallel);
}

// The widest aim band to the frame: the aims between those tried, around and inside the band
// that looks widest, are tried too, with every magnitude (another three may hold there over
// more frames than those of the band that looked widest).
AimBand exactAimBand(Game& game, const std::map<int, int>& magnitudeTaps, std::map<int, int> landed,
                     int aimStep, int parallel) {
    const AimBand coarse = widestAimBand(landed, aimStep);
    if (aimStep == 1 || coarse.frames(aimStep) == 0) return coarse;
    std::vector<int> aims;
    for (int a = std::max(0, coarse.firstAim - aimStep + 1); a < coarse.lastAim + aimStep; ++a)
        if (a % aimStep != 0) aims.push_back(a);
    for (const auto& [t, r] : kickTrials(game, magnitudeTaps, aims, parallel)) landed[t] = r;
    return widestAimBand(landed, 1);
}

}  // namespace

int runKickAutoplay(const KickAutoplayOptions& o, std::FILE* out) {
    const auto started = std::chrono::steady_clock::now();
    const int parallel = trialsAtOnce(o.parallel);
    Game game(o.seed);
    game.enterKickMode();
    if (game.controller->mode != kKick) {
        std::fprintf(out, "the kick mode button did not switch to kick mode\nlandings: 0\n");
        return 0;
    }
    std::map<int, int> magnitudeTaps;  // frames after the meter opens, by meter position
    if (o.everyChair) {
        // Every chair model at the first stage, each in a copy of the game made before the
        // run starts.
        std::fprintf(out, "chairs: landing pairs (aim deg, magnitude) at stage 1, by model\n");
        for (int model = 0; model < int(game.input->chairPrefabs.size()); ++model) {
            const auto found = runForked({model}, 1, [&](int m) {
                game.input->chairModel = m;
                game.input->xTarget = -3.0f * float(m);
                game.controller->lastUnlockedChair = m;
                game.tap();
                if (!game.runUntil([&] { return game.aiming(); }, 10)) return 0;
                const auto taps = tapFramesByMagnitude(game, parallel);
                const auto landed = landingTrials(game, taps, o.aimStep, parallel);
                int n = 0;
                std::fprintf(out, "chair %d:", m);
                for (auto& [t, r] : landed)
                    if (r > 0) {
                        if (n < 6) std::fprintf(out, " (%.1f, %d)", (r - 1) / 2.0, t % 100);
                        ++n;
                    }
                std::fprintf(out, "%s -> %d\n", n > 6 ? " ..." : "", n);
                std::fflush(out);
                return std::min(n, kTrialFailed - 1);
            });
            if (found.at(model) == 0 || found.at(model) == kTrialFailed)
                std::fprintf(out, "chair %d lands nowhere\n", model);
        }
    }
    game.tap();  // the tap that starts the run also opens the first stage
    int cleared = 0;
    int landings = 0;
    std::vector<int> bands;  // each stage's aim band, ms
    for (int stage = 1; stage <= o.stages; ++stage) {
        if (!game.runUntil([&] { return game.aiming(); }, 10)) {
            std::fprintf(out, "stage %d: aiming never opened\n", stage);
            break;
        }
        const float nextY = game.kick->nextPlatform->position().y;
        if (magnitudeTaps.empty()) magnitudeTaps = tapFramesByMagnitude(game, parallel);
        const int before = game.score();
        const std::map<int, int> landed = landingTrials(game, magnitudeTaps, o.aimStep, parallel);
        std::vector<std::pair<int, int>> pairs;  // (aim frames, magnitude)
        std::fprintf(out, "stage %d (next platform at y %.0f): landing pairs (aim deg, magnitude):",
                     stage, nextY);
        for (auto& [t, r] : landed)
            if (r > 0) {
                pairs.push_back({t / 100, t % 100});
                std::fprintf(out, " (%.1f, %d)", (r - 1) / 2.0, t % 100);
            }
        std::fprintf(out, "%s -> %zu\n", pairs.empty() ? " none" : "", pairs.size());
        const AimBand band = exactAimBand(game, magnitudeTaps, landed, o.aimStep, parallel);
        bands.push_back(int(std::lround(band.milliseconds(1))));
        if (band.frames(1) > 0)
            std::fprintf(out,
                         "stage %d: aim band %.0f ms (taps %d to %d frames after aiming opens), "
                         "magnitudes %d to %d land at each\n",
                         stage, band.milliseconds(1), band.firstAim, band.lastAim,
                         band.magnitude - 1, band.magnitude + 1);
        else
            std::fprintf(out,
                         "stage %d: aim band 0 ms (no aim lands three neighbouring "
                         "magnitudes)\n",
                         stage);
        std::fflush(out);
        if (pairs.empty()) break;
        // A perfect player kicks so that the boss can follow: of the landing pairs, those
        // whose matching jump seats the boss, and of those the middle one.
        auto kickAndJump = [&](int aim, int magnitude) {
            game.frames(aim);
            game.tap();
            game.openMeter();
            game.frames(magnitudeTaps.at(magnitude));
            game.tap();
            if (!game.runUntil([&] { return game.score() > before; }, 8)) return false;
            if (!game.runUntil([&] { return game.bossChoosing(); }, 10)) return false;
            const int coins = game.coins();
            game.frames(magnitudeTaps.at(magnitude));
            game.tap();
            return game.runUntil([&] { return game.coins() > coins; }, 8);
        };
        std::vector<int> pairIndex;
        for (std::size_t i = 0; i < pairs.size(); ++i) pairIndex.push_back(int(i));
        const auto followed = runForked(pairIndex, parallel, [&](int i) {
            return kickAndJump(pairs[std::size_t(i)].first, pairs[std::size_t(i)].second) ? 1 : 0;
        });
        std::vector<std::pair<int, int>> good;
        for (auto& [i, ok] : followed)
            if (ok == 1) good.push_back(pairs[std::size_t(i)]);
        std::fprintf(out, "stage %d: %zu of them let the boss follow\n", stage, good.size());
        if (good.empty()) break;
        const auto [aim, magnitude] = good[good.size() / 2];
        game.frames(aim);
        game.tap();
        game.openMeter();
        game.frames(magnitudeTaps.at(magnitude));
        game.tap();
        if (!game.runUntil([&] { return game.score() > before; }, 8)) {
            std::fprintf(out, "stage %d: the landing did not replay: not deterministic\n", stage);
            break;
        }
        ++landings;

        // The boss: every meter position, from the opening of its meter.
        if (!game.runUntil([&] { return game.bossChoosing(); }, 10)) {
            std::fprintf(out, "stage %d: the boss's meter never opened\n", stage);
            break;
        }
        const std::map<int, int>& bossTaps = magnitudeTaps;
        std::vector<int> bossTrials;
        for (auto& [m, frames] : bossTaps) bossTrials.push_back(m);
        const int coinsBefore = game.coins();
        const auto seated = runForked(bossTrials, parallel, [&](int m) {
            game.frames(bossTaps.at(m));
            game.tap();
            game.runUntil([&] { return game.coins() > coinsBefore || game.bossChoosing(); }, 8);
            return game.coins() > coinsBefore ? 1 : 0;
        });
        std::vector<int> seats;
        std::fprintf(out, "stage %d: chair magnitude %d, boss magnitudes that seat:", stage,
                     magnitude);
        for (auto& [m, ok] : seated)
            if (ok == 1) {
                seats.push_back(m);
                std::fprintf(out, " %d", m);
            }
        std::fprintf(out, "%s\n", seats.empty() ? " none" : "");
        if (seats.empty()) break;
        const int bossMagnitude = std::find(seats.begin(), seats.end(), magnitude) != seats.end()
                                      ? magnitude
                                      : seats.front();
        game.frames(bossTaps.at(bossMagnitude));
        game.tap();
        if (!game.runUntil([&] { return game.coins() > coinsBefore; }, 8)) {
            std::fprintf(out, "stage %d: the seating did not replay: not deterministic\n", stage);
            break;
        }
        // The bridge brings the next stage.
        if (!game.runUntil([&] { return game.aiming(); }, 12)) {
            std::fprintf(out, "stage %d: the bridge never opened the next stage\n", stage);
            break;
        }
        ++cleared;
        std::fprintf(out, "stage %d cleared: score %d\n", stage, game.score());
        std::fflush(out);
    }
    // The first stage's band is the first window, as the other tools' first throw's is.
    reportWidestWindows(out, bands);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(out, "time: %.1f s with %d trials at a time\n", seconds, parallel);
    std::fprintf(out, "stages cleared: %d\n", cleared);
    std::fprintf(out, "landings: %d\n", landings);
    return cleared;
}

}  // namespace tumbleseat
