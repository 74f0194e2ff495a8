#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "game/Main.h"
#include "game/save/PlayerRecord.h"

namespace tumbleseat {

/// One saved fact: the controller's field and its name there and in scripts, the member of
/// the save file's record that holds it, and its value on a first start.
template <class Field, class Stored>
struct SavedField {
    std::string_view name;
    Field main::*field;
    Stored PlayerRecord::*stored;
    /// Empty: a first start leaves the field as the controller made it.
    std::optional<Field> firstStart;
    /// The record holds the field with its sign turned (the coins).
    bool negated = false;

    Stored toStored(Field v) const {
        if constexpr (std::is_same_v<Field, bool>)
            return v;
        else
            return negated ? Stored(-v) : Stored(v);
    }
    Field fromStored(Stored v) const {
        if constexpr (std::is_same_v<Field, bool>)
            return v;
        else
            return negated ? Field(-v) : Field(v);
    }
};

using SavedCount = SavedField<int, std::int32_t>;
using SavedFlag = SavedField<bool, bool>;
using SavedAmount = SavedField<float, float>;

/// Every saved fact of the controller, written once: `Save`, `Load`, the first-start values and
/// the script's names are made from these rows. The free-coins countdown's start is saved by
/// its own timer, a listener of the controller.
inline const auto kSavedFields = std::make_tuple(
    std::array{
        SavedCount{"bestScore", &main::bestScore, &PlayerRecord::bestScore, 0},
        SavedCount{"bestScoreStairs", &main::bestScoreStairs, &PlayerRecord::bestScoreStairs, 0},
        SavedCount{"bestScoreBounce", &main::bestScoreBounce, &PlayerRecord::bestScoreBounce, 0},
        SavedCount{"bestScoreBottle", &main::bestScoreBottle, &PlayerRecord::bestScoreBottle, 0},
        SavedCount{"bestScoreKick", &main::bestScoreKick, &PlayerRecord::bestScoreKick, 0},
        SavedCount{"watchColors", &main::watchColors, &PlayerRecord::watchColors, 0},
        SavedCount{"watchBanners", &main::watchBanners, &PlayerRecord::watchBanners, 0},
        SavedCount{"watchFullScreens", &main::watchFullScreens, &PlayerRecord::watchFullScreens, 0},
        SavedCount{"rated", &main::rated, &PlayerRecord::rated, 0},
        SavedCount{"extraAttempts", &main::extraAttempts, &PlayerRecord::extraAttempts, 0},
        SavedCount{"lastUnlockedChair", &main::lastUnlockedChair, &PlayerRecord::lastUnlockedChair,
                   0},
        SavedCount{"lastUnlockedChairColor", &main::lastUnlockedChairColor,
                   &PlayerRecord::lastUnlockedChairColor, 0},
        SavedCount{"viewedPromotedGames", &main::viewedPromotedGames,
                   &PlayerRecord::viewedPromotedGames, 0},
    },
    std::array{
        SavedFlag{"recOn", &main::recOn, &PlayerRecord::recOn, true},
        SavedFlag{"unlockSeen", &main::unlockSeen, &PlayerRecord::unlockSeen, std::nullopt},
        SavedFlag{"userWantedAd", &main::userWantedAd, &PlayerRecord::userWantedAd, std::nullopt},
        SavedFlag{"soundOn", &main::soundOn, &PlayerRecord::soundOn, true},
        SavedFlag{"userSharedGame", &main::userSharedGame, &PlayerRecord::userSharedGame, false},
        // A first start counts the kick warning as understood.
        SavedFlag{"understoodKickWarning", &main::understoodKickWarning,
                  &PlayerRecord::understoodKickWarning, true},
    },
    std::array{
        SavedAmount{"coins", &main::coins, &PlayerRecord::storedCoins, 0.0f, true},
    });

/// Calls `visit` with every row of the table.
template <class Visit>
void forEachSavedField(Visit&& visit) {
    std::apply(
        [&](const auto&... rows) {
            (..., [&] {
                for (const auto& row : rows) visit(row);
            }());
        },
        kSavedFields);
}

}  // namespace tumbleseat
