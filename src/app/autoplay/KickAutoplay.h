#pragma once
#include <cstdint>
#include <cstdio>

namespace tumbleseat {

struct KickAutoplayOptions {
    int stages = 5;
    std::uint64_t seed = 1;
    int parallel = 0;  // 0: one trial per processor this process may use
    /// Frames between two aim taps tried (over half the arrow's swing); each stage's aim band
    /// is then tried to the frame at its edges.
    int aimStep = 2;
    /// First, every chair model's landing pairs at the first stage: a survey for tuning the
    /// chairs, many times longer than the run itself.
    bool everyChair = false;
};

/// Plays kick mode as a perfect player would. At each stage it tries aim taps over the
/// arrow's swing and, for each, a magnitude tap for every meter position, each in a forked
/// copy of the game in exactly its current state (taps on whole frames), and keeps the pairs
/// whose chair lands; it kicks with the middle one, then tries the boss's magnitudes the same
/// way and jumps with one that seats the boss. Prints the landing pairs and the seating
/// magnitudes of every stage, and the widest aim band of each (see AimBand) in milliseconds,
/// and ends with "landings: N"; with `everyChair`, before the run, the
/// first stage's landing pairs for every chair model. Returns the stages cleared.
int runKickAutoplay(const KickAutoplayOptions& options, std::FILE* out);

}  // namespace tumbleseat
