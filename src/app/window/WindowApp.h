#pragma once
#include <string>

#include "app/GameSession.h"

namespace tumbleseat {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool mute = false;
    bool stats = false;
    bool exitWhenDone = false;
    /// The run: demo or game, script (empty: the player plays), seed, data folder, log.
    SessionOptions session;
    /// --quality low: the renderer's plain look, for slow machines.
    bool lowQuality = false;
};

/// The game in a window: SDL events in, OpenGL out, SDL_mixer sound. A script, when given,
/// drives it instead of the player (at a fixed 60 frames per game second, so it can be
/// watched and screenshotted). Returns the exit code.
int runWindow(const WindowOptions& options);

}  // namespace tumbleseat
