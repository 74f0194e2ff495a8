#include "platform/window/FrameLoop.h"

#include <chrono>
#include <thread>

namespace engine {

int runFrameLoop(const Window& window, const std::function<bool()>& frame,
                 const std::function<int()>& finish) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(1'000'000 / 60);
    while (true) {
        const auto t0 = Clock::now();
        if (!frame()) break;
        // vsync paces most displays; this keeps a window without it near 60 too.
        const auto spent = Clock::now() - t0;
        if (!window.vsyncEnabled() && spent < period) std::this_thread::sleep_for(period - spent);
    }
    return finish();
}

std::launch backgroundLaunch() { return std::launch::async; }

}  // namespace engine
