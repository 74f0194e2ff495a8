#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game/save/PlayerRecord.h"

namespace tumbleseat {

/// Where one stored member lives in PlayerRecord. The alternative also fixes its stored type:
/// Int32, Int64, Single, Boolean or String.
using PlayerRecordField =
    std::variant<std::int32_t PlayerRecord::*, std::int64_t PlayerRecord::*, float PlayerRecord::*,
                 bool PlayerRecord::*, std::optional<std::string> PlayerRecord::*>;

/// One stored member of the save file's record.
struct PlayerRecordMember {
    /// The member name in the file; readers find members by it, so it never changes.
    std::string_view storedName;
    /// The field of the game controller it holds, for dumps.
    std::string_view controllerField;
    PlayerRecordField field;
};

/// The stored members in declaration order, which is also their order in files we write.
inline const std::array<PlayerRecordMember, 22> kPlayerRecordMembers{{
    {"O928628", "bestScore", &PlayerRecord::bestScore},
    {"O739671", "bestScoreStairs", &PlayerRecord::bestScoreStairs},
    {"O924624", "bestScoreBounce", &PlayerRecord::bestScoreBounce},
    {"O924626", "bestScoreBottle", &PlayerRecord::bestScoreBottle},
    {"O749654", "bestScoreKick", &PlayerRecord::bestScoreKick},
    {"O983162", "watchColors", &PlayerRecord::watchColors},
    {"O592741", "watchBanners", &PlayerRecord::watchBanners},
    {"O473829", "watchFullScreens", &PlayerRecord::watchFullScreens},
    {"O386275", "rated", &PlayerRecord::rated},
    {"O691643", "lastUnlockedChair", &PlayerRecord::lastUnlockedChair},
    {"O582956", "extraAttempts", &PlayerRecord::extraAttempts},
    {"O495814", "viewedPromotedGames", &PlayerRecord::viewedPromotedGames},
    {"O582645", "lastUnlockedChairColor", &PlayerRecord::lastUnlockedChairColor},
    {"O729547", "FreeCoinsTimer start time", &PlayerRecord::freeCoinsStartTicks},
    {"O857463", "coins (negated)", &PlayerRecord::storedCoins},
    {"O814736", "recOn", &PlayerRecord::recOn},
    {"O392483", "unlockSeen", &PlayerRecord::unlockSeen},
    {"O728518", "userWantedAd", &PlayerRecord::userWantedAd},
    {"O847205", "soundOn", &PlayerRecord::soundOn},
    {"O485921", "userSharedGame", &PlayerRecord::userSharedGame},
    {"O938643", "understoodKickWarning", &PlayerRecord::understoodKickWarning},
    {"savedPromotedGame", "(none; always null)", &PlayerRecord::savedPromotedGame},
}};

/// The stored type's name ("int32", "int64", "single", "boolean", "string") for dumps.
std::string_view storedTypeName(const PlayerRecordField& field);

}  // namespace tumbleseat
