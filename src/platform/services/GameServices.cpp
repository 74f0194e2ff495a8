/*
 * Answers sign-in and score reports before returning, through the callback if there is one, and
 * records a score only while signed in.
 */
#include "platform/services/GameServices.h"

namespace engine {

void OfflineGameServices::authenticate(std::function<void(bool)> done) {
    signedIn = signInSucceeds;
    if (done) done(signedIn);
}

void OfflineGameServices::reportScore(std::int64_t score, const std::string& leaderboardId,
                                      std::function<void(bool)> done) {
    if (signedIn) reported.emplace_back(leaderboardId, score);
    if (done) done(signedIn);
}

}  // namespace engine
