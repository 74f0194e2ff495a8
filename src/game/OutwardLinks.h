#pragma once
#include <array>
#include <string>

#include "game/GameMode.h"

namespace tumbleseat {

/// The identifiers and addresses the controller's outward links use. They are settings, not
/// player data: the scene fills them from the game-services settings, and nothing read from a
/// save file or a script may change them.
struct OutwardLinks {
    /// The leaderboard of each mode, by mode number.
    std::array<std::string, kModeCount> leaderboardIds;
    /// The game's pages in the two stores, as the share text names them.
    std::string appStorePage;
    std::string googlePlayPage;
    /// The game's page in the store app, for rating.
    std::string rateLink;
    /// The store-app links of the first and second promoted game.
    std::array<std::string, 2> promotedGameLinks;
    /// The store-app page that lists all of the maker's games.
    std::string makerGamesLink;
    std::string twitterPage;
    std::string instagramPage;
    /// The social app's link to the maker's page, and the same page on the web.
    std::string facebookAppLink;
    std::string facebookPage;
};

}  // namespace tumbleseat
