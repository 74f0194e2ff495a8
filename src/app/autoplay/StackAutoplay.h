#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

namespace tumbleseat {

/// Windows of hold times (milliseconds) that land one throw.
struct ThrowWindows {
    std::vector<std::pair<int, int>> windows;  // first and last landing hold, ms
    int chosenMs = -1;                         // -1: nothing lands
    int widest() const;
};

struct AutoplayOptions {
    int landings = 40;
    std::uint64_t seed = 1;
    int maxHoldMs = 1400;
    int stepMs = 10;
    int parallel = 0;  // 0: one trial per processor this process may use
};

/// Plays stack mode as a perfect player would: before each throw it tries every hold time
/// from 0 to 1.4 s in 10 ms steps, each in a copy of the game in exactly its current state
/// (a forked process: the same state replayed deterministically), and then throws with the
/// middle of the widest landing window. Prints each throw's windows and ends with
/// "landings: N". Returns the landings reached.
int runStackAutoplay(const AutoplayOptions& options, std::FILE* out);

}  // namespace tumbleseat
