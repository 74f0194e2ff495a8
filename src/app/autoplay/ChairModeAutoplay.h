#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/StackAutoplay.h"

namespace tumbleseat {

class main;

/// What one tried hold did: whether it landed, and anything else the mode reports of it.
struct HoldTrial {
    bool landed = false;
    /// Bounce mode: the throw started slow motion.
    bool slowMotion = false;
};

/// The perfect player of a chair mode reached through its mode button: before each throw it
/// tries every hold time from 0 to the longest in steps, each in a forked copy of the game in
/// exactly its current state, then throws with the middle of the widest landing window.
struct ChairModeAutoplay {
    const char* modeName;
    /// Presses the mode's button in the menu.
    void (main::*modeButton)();
    /// Prints what a landing window's trials tell beyond the landing (may be empty).
    std::function<void(std::FILE*, const std::vector<std::pair<int, HoldTrial>>&)> describeWindow;
    /// Prints a line about all the landing holds of a throw (may be empty).
    std::function<void(std::FILE*, const std::vector<std::pair<int, HoldTrial>>&)> describeThrow;
};

/// Plays the mode and prints one line per throw, the run time and "landings: N". Returns the
/// landings reached.
int runChairModeAutoplay(const ChairModeAutoplay& mode, const AutoplayOptions& options,
                         std::FILE* out);

}  // namespace tumbleseat
