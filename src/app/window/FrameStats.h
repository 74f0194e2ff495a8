#pragma once
#include <cstdio>
#include <vector>

namespace tumbleseat {

/// Frame times of a windowed run, split into game+physics and render, for `--stats`.
class FrameStats {
public:
    void add(double gameSeconds, double renderSeconds) {
        game_.push_back(gameSeconds);
        render_.push_back(renderSeconds);
        total_.push_back(gameSeconds + renderSeconds);
    }
    /// Seconds from the start of the program to the first frame on screen.
    void firstFramePresented(double seconds) {
        if (firstFrame_ < 0) firstFrame_ = seconds;
    }
    void print(std::FILE* out) const;

private:
    double firstFrame_ = -1;
    std::vector<double> game_, render_, total_;
};

}  // namespace tumbleseat
