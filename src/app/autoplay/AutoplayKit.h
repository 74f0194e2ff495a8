#pragma once
#include <chrono>
#include <cstdio>

namespace tumbleseat {

class HeadlessHost;
class Runtime;

// What every perfect-player tool does the same way: holds measured in whole frames, a hold on
// the play area as a player makes one, and the lines that end its report.

/// Headless frames are exactly this long.
inline constexpr double kAutoplayFrame = 1.0 / 60.0;

/// The whole frames a hold of `ms` milliseconds lasts.
int framesForHold(int ms);

/// Press the play area, hold for `frames` frames, release, and run the release's frame. False
/// when the scene has no play area to press.
bool holdOnPlayArea(HeadlessHost& host, Runtime& runtime, int frames);

/// "time: ..." and "landings: N", the last lines of every tool's report.
void reportRunEnd(std::FILE* out, std::chrono::steady_clock::time_point started, int parallel,
                  int landings);

}  // namespace tumbleseat
