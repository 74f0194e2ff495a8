#pragma once
// The leaderboard identifiers of the game services, one board per mode, as the mode table
// names them.
#include "game/ModeRows.h"

namespace tumbleseat {

class GPGSIds {
public:
    static constexpr const char* leaderboard_stack = kModeRows[kStack].leaderboardId;
    static constexpr const char* leaderboard_stairs = kModeRows[kStairs].leaderboardId;
    static constexpr const char* leaderboard_bounce = kModeRows[kBounce].leaderboardId;
    static constexpr const char* leaderboard_bottle = kModeRows[kBottle].leaderboardId;
    static constexpr const char* leaderboard_kick = kModeRows[kKick].leaderboardId;
};

}  // namespace tumbleseat
