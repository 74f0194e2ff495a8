#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tumbleseat {

/// The player's progress as it is stored in the save file, one member per stored field. A
/// fresh record holds zeros, false and null, like the stored class's own constructor. The
/// members are named after the controller fields they hold; the stored names live in
/// PlayerRecordLayout.h.
struct PlayerRecord {
    std::int32_t bestScore = 0;
    std::int32_t bestScoreStairs = 0;
    std::int32_t bestScoreBounce = 0;
    std::int32_t bestScoreBottle = 0;
    std::int32_t bestScoreKick = 0;
    std::int32_t watchColors = 0;
    std::int32_t watchBanners = 0;
    std::int32_t watchFullScreens = 0;
    std::int32_t rated = 0;  // 0 or 1
    std::int32_t lastUnlockedChair = 0;
    std::int32_t extraAttempts = 0;
    std::int32_t viewedPromotedGames = 0;
    std::int32_t lastUnlockedChairColor = 0;
    /// Start of the free-coins countdown in 100 ns ticks since 0001-01-01 00:00 local time;
    /// 0 means unset.
    std::int64_t freeCoinsStartTicks = 0;
    /// The controller's `coins` negated, so positive for a positive coin count.
    float storedCoins = 0.0f;
    bool recOn = false;
    bool unlockSeen = false;
    bool userWantedAd = false;
    bool soundOn = false;
    bool userSharedGame = false;
    bool understoodKickWarning = false;
    /// The game never sets it, so it is written as a null member. A file written elsewhere may
    /// hold a string here; the decoder keeps it for dumps and the game ignores it.
    std::optional<std::string> savedPromotedGame;

    bool operator==(const PlayerRecord&) const = default;
};

}  // namespace tumbleseat
