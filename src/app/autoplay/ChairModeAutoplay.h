#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/StackAutoplay.h"

namespace tumbleseat {

class InputControl;
class main;

/// What one tried hold did: whether it landed, and anything else the mode reports of it.
struct HoldTrial {
    bool landed = false;
    /// Bounce mode: the throw started slow motion.
    bool slowMotion = false;
    /// The mode's `onCourse` test held in some frame of the flight.
    bool onCourse = false;
    /// The whole seconds from the release to the point (0 when it did not land): a chair mode
    /// that judges more than once says which look scored.
    int scoredAfter = 0;
};

/// Hold times of one throw (ms) with what each did, in increasing order.
using HoldTrials = std::vector<std::pair<int, HoldTrial>>;

/// The perfect player of a chair mode reached through its mode button: before each throw it
/// tries every hold time from 0 to the longest in steps, each in a forked copy of the game in
/// exactly its current state, then throws with the middle of the widest landing window (of the
/// widest window of preferred landings, when the mode prefers some and any was found).
struct ChairModeAutoplay {
    const char* modeName;
    /// Presses the mode's button in the menu.
    void (main::*modeButton)();
    /// Prints what a landing window's trials tell beyond the landing (may be empty).
    std::function<void(std::FILE*, const HoldTrials&)> describeWindow;
    /// Prints a line about all the trials of a throw (may be empty).
    std::function<void(std::FILE*, const HoldTrials&)> describeThrow;
    /// The landings a player aims for first (may be empty: any landing).
    std::function<bool(const HoldTrial&)> preferred;
    /// A test of the thrown chair made in every frame of the flight (may be empty).
    std::function<bool(const InputControl&)> onCourse;
};

/// The runs of consecutive trials that `keep` accepts, as windows of hold times.
std::vector<HoldTrials> windowsWhere(const HoldTrials& trials,
                                     const std::function<bool(const HoldTrial&)>& keep);

/// Prints " a-b ms (w ms" for a window of holds `stepMs` apart; the caller closes it.
void printWindowSpan(std::FILE* out, const HoldTrials& window, int stepMs);

/// Plays the mode and prints one line per throw, the run time and "landings: N". Returns the
/// landings reached.
int runChairModeAutoplay(const ChairModeAutoplay& mode, const AutoplayOptions& options,
                         std::FILE* out);

}  // namespace tumbleseat
