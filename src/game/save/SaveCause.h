#pragma once
#include <string_view>

namespace tumbleseat {

/// Why the game saves: each moment the player's progress is written names itself, so that an
/// event log (or a test) can tell one save from another.
enum class SaveCause {
    GameOver,      ///< the run ended
    RestartScene,  ///< the restart button, before the scene is made again
    Leaving,       ///< the exit prompt confirmed
    VideoWatched,  ///< a rewarded video watched to its end
    FreeCoins,     ///< the free coins taken; the new countdown is kept
    Paused,        ///< the application sent to the background
    Quit,          ///< the application closing
};

/// The cause's stable name in the event log, in lower camel case ("gameOver").
constexpr std::string_view saveCauseName(SaveCause cause) {
    switch (cause) {
        case SaveCause::GameOver:
            return "gameOver";
        case SaveCause::RestartScene:
            return "restartScene";
        case SaveCause::Leaving:
            return "leaving";
        case SaveCause::VideoWatched:
            return "videoWatched";
        case SaveCause::FreeCoins:
            return "freeCoins";
        case SaveCause::Paused:
            return "paused";
        case SaveCause::Quit:
            return "quit";
    }
    return "unknown";
}

}  // namespace tumbleseat
