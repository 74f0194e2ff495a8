/*
 * Gathers durations in seconds and prints their median and 99th percentile in milliseconds. Frames
 * with timed passes are counted apart and feed only the pass rows.
 */
#include "app/window/FrameStats.h"

#include <algorithm>
#include <string>

namespace tumbleseat {

namespace {
// Takes the nearest rank without interpolating: for 10 values, p = 0.5 gives 4.5 + 0.5, index 5.
// The vector is a copy, so sorting leaves the caller's order alone.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}
}  // namespace

void FrameStats::addPasses(const engine::RenderStats& stats) {
    if (!stats.passesTimed) return;
    ++timedFrames_;
    // The frame is already counted, even if its times are not known.
    if (!stats.passTimesKnown) return;
    for (std::size_t p = 0; p < passes_.size(); ++p)
        passes_[p].push_back(stats.passMilliseconds[p] * 1e-3);
}

void FrameStats::print(std::FILE* out) const {
    std::fprintf(out, "frames drawn: %zu (%zu with timed passes, left out of the times below)\n",
                 total_.size() + timedFrames_, timedFrames_);
    if (firstFrame_ >= 0)
        std::fprintf(out, "first frame presented: %.1f ms after start\n", firstFrame_ * 1e3);
    auto row = [&](const std::string& what, const std::vector<double>& v) {
        std::fprintf(out, "%-18s median %.2f ms, 99th percentile %.2f ms\n", what.c_str(),
                     percentile(v, 0.5) * 1e3, percentile(v, 0.99) * 1e3);
    };
    row("frame:", total_);
    row("game+physics:", game_);
    row("render:", render_);
    // Passes that never ran (no edge pass in low quality) are left out.
    for (std::size_t p = 0; p < passes_.size(); ++p) {
        const auto& v = passes_[p];
        // The emptiness test must come first, as max_element of an empty range cannot be
        // dereferenced.
        if (v.empty() || *std::max_element(v.begin(), v.end()) <= 0) continue;
        row(std::string("gpu ") + engine::renderPassName(static_cast<engine::RenderPass>(p)) + ":",
            v);
    }
}

}  // namespace tumbleseat
