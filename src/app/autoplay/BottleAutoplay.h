#pragma once
#include <cstdio>

#include "app/autoplay/StackAutoplay.h"

namespace tumbleseat {

/// Plays bottle mode as a perfect player would. First, at each of the four platform distances,
/// it tries every hold from 0 to 1.4 s in 10 ms steps (each in a forked copy of the game) and
/// prints the windows of holds that land the bottle upright on the button and those that
/// then score. Then it plays attempt after attempt, scanning the holds before each one and
/// throwing with the middle of the widest scoring window, until `landings` points or a miss.
/// Ends with "landings: N" (points scored) and returns N.
int runBottleAutoplay(const AutoplayOptions& options, std::FILE* out);

}  // namespace tumbleseat
