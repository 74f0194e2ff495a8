#pragma once
#include <array>
#include <string>

#include "game/GameMode.h"

namespace tumbleseat {

/// A page of the store: the store app's own link, offered first, and the same page on the
/// store's web site, opened where the app link cannot be (a desktop refuses app links).
struct StoreLink {
    std::string app;
    std::string web;
};

/// The identifiers and addresses the controller's outward links use. They are settings, not
/// player data: the scene fills them from the game-services settings, and nothing read from a
/// save file or a script may change them.
struct OutwardLinks {
    /// The leaderboard of each mode, by mode number.
    std::array<std::string, kModeCount> leaderboardIds;
    /// The game's pages in the two stores, as the share text names them.
    std::string appStorePage;
    std::string googlePlayPage;
    /// The game's store page, for rating.
    StoreLink rate;
    /// The store pages of the first and second promoted game.
    std::array<StoreLink, 2> promotedGames;
    /// The store page that lists all of the maker's games.
    StoreLink makerGames;
    std::string twitterPage;
    std::string instagramPage;
    /// The social app's link to the maker's page, and the same page on the web.
    std::string facebookAppLink;
    std::string facebookPage;
};

}  // namespace tumbleseat
