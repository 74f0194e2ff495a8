#include "app/window/FrameStats.h"

#include <algorithm>

namespace tumbleseat {

namespace {
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}
}  // namespace

void FrameStats::print(std::FILE* out) const {
    std::fprintf(out, "frames drawn: %zu\n", total_.size());
    if (firstFrame_ >= 0)
        std::fprintf(out, "first frame presented: %.1f ms after start\n", firstFrame_ * 1e3);
    auto row = [&](const char* what, const std::vector<double>& v) {
        std::fprintf(out, "%-13s median %.2f ms, 99th percentile %.2f ms\n", what,
                     percentile(v, 0.5) * 1e3, percentile(v, 0.99) * 1e3);
    };
    row("frame:", total_);
    row("game+physics:", game_);
    row("render:", render_);
}

}  // namespace tumbleseat
