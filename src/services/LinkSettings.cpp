/*
 * Fills one OutwardLinks value: the leaderboard ids are copied from the mode table, and every
 * other address is written out here.
 */
#include "services/LinkSettings.h"

#include "game/ModeTable.h"

namespace tumbleseat {

OutwardLinks defaultOutwardLinks() {
    OutwardLinks l;
    // The mode number indexes both the table and leaderboardIds, so modeRow must return a row for
    // each number below kModeCount.
    for (int m = 0; m < kModeCount; ++m)
        l.leaderboardIds[std::size_t(m)] = modeRow(m)->leaderboardId;
    l.appStorePage = "https://apps.apple.com/app/tumbleseat/id0000000000";
    l.googlePlayPage = "https://play.google.com/store/apps/details?id=com.tumbleseat.game";
    // Reuses googlePlayPage as the second address, so that field has to be filled before this
    // line.
    l.rate = {"market://details?id=com.tumbleseat.game", l.googlePlayPage};
    l.promotedGames = {
        StoreLink{"market://details?id=com.tumbleseat.flipcup",
                  "https://play.google.com/store/apps/details?id=com.tumbleseat.flipcup"},
        StoreLink{"market://details?id=com.tumbleseat.towerdrop",
                  "https://play.google.com/store/apps/details?id=com.tumbleseat.towerdrop"}};
    l.makerGames = {"market://search?q=pub:Tumbleseat",
                    "https://play.google.com/store/search?q=pub:Tumbleseat"};
    l.twitterPage = "https://twitter.com/tumbleseat";
    l.instagramPage = "https://www.instagram.com/tumbleseat/";
    l.facebookAppLink = "fb://page/0000000000";
    l.facebookPage = "https://www.facebook.com/tumbleseat";
    return l;
}

}  // namespace tumbleseat
