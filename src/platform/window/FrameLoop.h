#pragma once
#include <functional>
#include <future>

#include "platform/window/Window.h"

namespace engine {

/// Calls frame() once a display refresh until it returns false, then finish() once. On the
/// desktop this returns finish()'s code. In the browser the page's animation frames call
/// frame() and this never returns: the objects on the caller's stack stay as they are, and
/// finish()'s code goes to the page (its Module.onGameExit).
int runFrameLoop(const Window& window, const std::function<bool()>& frame,
                 const std::function<int()>& finish);

/// How work that may overlap the window's start is launched: on a thread of its own where the
/// build has threads (the desktop), else when its result is asked for (the browser).
std::launch backgroundLaunch();

}  // namespace engine
