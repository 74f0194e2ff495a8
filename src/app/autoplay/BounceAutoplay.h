#pragma once
#include <cstdio>

#include "app/autoplay/StackAutoplay.h"

namespace tumbleseat {

/// Plays bounce mode as a perfect player would (see `runChairModeAutoplay`), throwing into the
/// widest window of clean landings at the first look when there is one. Each throw's line also
/// gives the windows by the look that scored (clean at 3 s, clean at 4 to 6 s, at 7 s), which
/// landing windows started slow motion, how many landing holds did, and how many were ever turned
/// and spinning as the slow-motion trigger wants, wherever the chair was.
int runBounceAutoplay(const AutoplayOptions& options, std::FILE* out);

}  // namespace tumbleseat
