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
    void print(std::FILE* out) const;

private:
    std::vector<double> game_, render_, total_;
};

}  // namespace tumbleseat
