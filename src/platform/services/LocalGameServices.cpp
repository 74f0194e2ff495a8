#include "platform/services/LocalGameServices.h"

#include <chrono>

namespace engine {

LocalGameServices::LocalGameServices() = default;

LocalGameServices::LocalGameServices(Config config) : config_(std::move(config)) {}

void LocalGameServices::activate() {
    activated_ = true;
    store_.reset();
}

LeaderboardStore* LocalGameServices::openStore() {
    // Made at the first need, so a data folder holds no database before a run has ended.
    if (!store_ && activated_) store_ = LeaderboardStore::open(config_.database);
    return store_.get();
}

void LocalGameServices::authenticate(std::function<void(bool)> done) {
    signedIn_ = !config_.signInFails;
    if (done) done(signedIn_);
}

void LocalGameServices::reportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
    bool accepted = false;
    if (signedIn_ && openStore()) {
        const std::int64_t now = config_.now
                                     ? config_.now()
                                     : std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count();
        accepted = store_->add(leaderboardId, score, now);
    }
    if (done) done(accepted);
}

void LocalGameServices::showLeaderboards() {
    if (!view_) return;
    LeaderboardStore* store = openStore();
    view_(store ? store->bestOfEveryBoard(kScoresShown) : std::vector<LeaderboardEntry>{});
}

}  // namespace engine
