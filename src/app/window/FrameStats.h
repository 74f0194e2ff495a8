#pragma once
#include <array>
#include <cstdio>
#include <vector>

#include "platform/render/Renderer.h"

namespace tumbleseat {

/// Frame times of a windowed run, split into game+physics and render, and the GPU time of
/// each render pass where the driver measures it, for `--stats`. Frame times leave out the
/// frames whose passes were timed (see RendererConfig::timePasses).
class FrameStats {
public:
    void add(double gameSeconds, double renderSeconds) {
        game_.push_back(gameSeconds);
        render_.push_back(renderSeconds);
        total_.push_back(gameSeconds + renderSeconds);
    }
    /// The pass times the renderer reported after a timed draw (skipped while it knows none).
    void addPasses(const engine::RenderStats& stats);
    /// Seconds from the start of the program to the first frame on screen.
    void firstFramePresented(double seconds) {
        if (firstFrame_ < 0) firstFrame_ = seconds;
    }
    void print(std::FILE* out) const;

private:
    double firstFrame_ = -1;
    std::size_t timedFrames_ = 0;
    std::vector<double> game_, render_, total_;
    std::array<std::vector<double>, engine::kRenderPassCount> passes_;
};

}  // namespace tumbleseat
