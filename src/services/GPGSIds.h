#pragma once
// The leaderboard identifiers of the game services, one board per mode.
namespace tumbleseat {

class GPGSIds {
public:
    static constexpr const char* leaderboard_stack = "tumbleseat.leaderboard.stack";
    static constexpr const char* leaderboard_stairs = "tumbleseat.leaderboard.stairs";
    static constexpr const char* leaderboard_bounce = "tumbleseat.leaderboard.bounce";
    static constexpr const char* leaderboard_bottle = "tumbleseat.leaderboard.bottle";
    static constexpr const char* leaderboard_kick = "tumbleseat.leaderboard.kick";
};

}  // namespace tumbleseat
