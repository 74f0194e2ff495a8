#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/GameSession.h"
#include "app/runtime/HeadlessHost.h"
#include "app/runtime/Runtime.h"

namespace tumbleseat {

class InputControl;
class main;

// What every perfect-player tool does the same way: holds measured in whole frames, a hold on
// the play area as a player makes one, and the lines that end its report.

/// Headless frames are exactly this long.
inline constexpr double kAutoplayFrame = 1.0 / 60.0;

/// The whole frames a hold of `ms` milliseconds lasts.
int framesForHold(int ms);

/// Press the play area, hold for `frames` frames, release, and run the release's frame. False
/// when the scene has no play area to press.
bool holdOnPlayArea(HeadlessHost& host, Runtime& runtime, int frames);

/// A game as every tool starts it: no save file, the scene loaded and its first frame run, the
/// controller and the chair input found. Each tool's own game adds what its mode needs.
struct AutoplayGame {
    Runtime runtime;
    SceneAssets assets = makeSceneAssets();
    HeadlessHost host{runtime, isPlayArea};
    main* controller = nullptr;
    InputControl* input = nullptr;

    explicit AutoplayGame(std::uint64_t seed);
    /// A hold on the play area of `frames` frames (see holdOnPlayArea).
    bool throwWith(int frames) { return holdOnPlayArea(host, runtime, frames); }
};

/// "first window: N ms" and "later windows: A-B ms", from the widest landing window of each
/// throw in order (0 where nothing landed): how fair the first throw is and how the run
/// narrows after it, at a glance. Nothing when no throw was scanned.
void reportWidestWindows(std::FILE* out, const std::vector<int>& widestByThrow);

/// "time: ..." and "landings: N", the last lines of every tool's report.
void reportRunEnd(std::FILE* out, std::chrono::steady_clock::time_point started, int parallel,
                  int landings);

}  // namespace tumbleseat
