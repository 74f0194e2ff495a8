#pragma once
#include <string>

namespace tumbleseat {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool mute = false;
    bool stats = false;
    bool demo = false;
    std::string script;  // empty: the player plays
    bool exitWhenDone = false;
    std::string dataDir;
    std::string logFile;
    unsigned long long seed = 1;
    bool lowQuality = false;  // --quality low: the renderer's plain look, for slow machines
};

/// The game in a window: SDL events in, OpenGL out, SDL_mixer sound. A script, when given,
/// drives it instead of the player (at a fixed 60 frames per game second, so it can be
/// watched and screenshotted). Returns the exit code.
int runWindow(const WindowOptions& options);

}  // namespace tumbleseat
