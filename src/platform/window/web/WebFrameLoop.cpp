#include <emscripten/emscripten.h>

#include <cstdio>

#include "platform/window/FrameLoop.h"

namespace engine {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void step(void* data) {
    auto* loop = static_cast<Loop*>(data);
    const bool more = loop->frame();
    // The page reads what the game prints (its event log) line by line, frame by frame.
    std::fflush(stdout);
    if (more) return;
    emscripten_cancel_main_loop();
    const int code = loop->finish();
    EM_ASM(
        {
            if (Module.onGameExit) Module.onGameExit($0);
        },
        code);
}

}  // namespace

int runFrameLoop(const Window&, const std::function<bool()>& frame,
                 const std::function<int()>& finish) {
    // Lives as long as the page: the loop ends only with the game.
    auto* loop = new Loop{frame, finish};
    // 0: at the browser's animation frames. true: leaves the caller's stack standing.
    emscripten_set_main_loop_arg(step, loop, 0, true);
    return 0;
}

// A build without threads: libc++ would wait forever on a thread it failed to start.
std::launch backgroundLaunch() { return std::launch::deferred; }

}  // namespace engine
