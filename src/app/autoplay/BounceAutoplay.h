#pragma once
#include <cstdio>

#include "app/autoplay/StackAutoplay.h"

namespace tumbleseat {

/// Plays bounce mode as a perfect player would (see `runChairModeAutoplay`); each landing
/// window also tells whether its holds started slow motion, and each throw how many landing
/// holds did.
int runBounceAutoplay(const AutoplayOptions& options, std::FILE* out);

}  // namespace tumbleseat
