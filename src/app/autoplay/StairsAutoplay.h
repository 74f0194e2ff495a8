#pragma once
#include <cstdio>

#include "app/autoplay/StackAutoplay.h"

namespace tumbleseat {

/// Plays stairs mode as a perfect player would (see `runChairModeAutoplay`).
int runStairsAutoplay(const AutoplayOptions& options, std::FILE* out);

}  // namespace tumbleseat
