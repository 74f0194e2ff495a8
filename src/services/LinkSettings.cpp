#include "services/LinkSettings.h"

#include "services/GPGSIds.h"

namespace tumbleseat {

OutwardLinks defaultOutwardLinks() {
    OutwardLinks l;
    l.leaderboardIds = {GPGSIds::leaderboard_stack, GPGSIds::leaderboard_stairs,
                        GPGSIds::leaderboard_bounce, GPGSIds::leaderboard_bottle,
                        GPGSIds::leaderboard_kick};
    l.appStorePage = "https://apps.apple.com/app/tumbleseat/id0000000000";
    l.googlePlayPage = "https://play.google.com/store/apps/details?id=com.tumbleseat.game";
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
