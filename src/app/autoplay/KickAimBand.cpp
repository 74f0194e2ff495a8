/*
 * For each magnitude, walks the aims in steps and keeps the longest run in which it and both
 * neighbours land; a combination that was never tried counts as not landing.
 */
#include "app/autoplay/KickAimBand.h"

#include <algorithm>
#include <set>

namespace tumbleseat {

AimBand widestAimBand(const std::map<int, int>& landed, int aimStep) {
    auto lands = [&](int aim, int m) {
        const auto it = landed.find(aim * 100 + m);
        return it != landed.end() && it->second > 0;
    };
    int lastAim = 0;
    std::set<int> magnitudes;
    for (const auto& [key, r] : landed) {
        lastAim = std::max(lastAim, key / 100);
        magnitudes.insert(key % 100);
    }
    AimBand best;
    for (const int m : magnitudes) {
        int start = -1;
        // The walk goes one step past the last aim, where `all` is false, so a run still open
        // there is closed and compared.
        for (int a = 0; a <= lastAim + aimStep; a += aimStep) {
            const bool all = a <= lastAim && lands(a, m - 1) && lands(a, m) && lands(a, m + 1);
            if (all && start < 0) start = a;
            if (all || start < 0) continue;
            const AimBand run{start, a - aimStep, m};
            if (run.frames(aimStep) > best.frames(aimStep)) best = run;
            start = -1;
        }
    }
    return best;
}

}  // namespace tumbleseat
