#include "app/autoplay/BounceAutoplay.h"

#include "app/autoplay/ChairModeAutoplay.h"
#include "game/Main.h"

namespace tumbleseat {

namespace {

int slowMotionHolds(const std::vector<std::pair<int, HoldTrial>>& holds) {
    int n = 0;
    for (const auto& h : holds) n += h.second.slowMotion ? 1 : 0;
    return n;
}

}  // namespace

int runBounceAutoplay(const AutoplayOptions& options, std::FILE* out) {
    ChairModeAutoplay bounce{"bounce", &main::bounceButton, {}, {}};
    bounce.describeWindow = [](std::FILE* f, const std::vector<std::pair<int, HoldTrial>>& w) {
        const int n = slowMotionHolds(w);
        if (n == 0) {
            std::fprintf(f, ", no slow motion");
            return;
        }
        std::fprintf(f, ", slow motion at");
        for (const auto& h : w)
            if (h.second.slowMotion) std::fprintf(f, " %d", h.first);
        std::fprintf(f, " ms");
    };
    bounce.describeThrow = [](std::FILE* f, const std::vector<std::pair<int, HoldTrial>>& holds) {
        std::fprintf(f, "; slow motion on %d of %zu landing holds", slowMotionHolds(holds),
                     holds.size());
    };
    return runChairModeAutoplay(bounce, options, out);
}

}  // namespace tumbleseat
