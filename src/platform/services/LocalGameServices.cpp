/*
 * Queues score reports in memory and moves them to a leaderboard database opened on demand. A
 * report needs activate() and a successful authenticate() first; it then joins kept_, and
 * writeKept() offers the whole queue to the store. Showing the boards and destroying the client
 * flush the same queue. Troubles go through tell(), with one flag for each kind.
 */
#include "platform/services/LocalGameServices.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

namespace engine {

LocalGameServices::LocalGameServices() = default;

LocalGameServices::LocalGameServices(Config config) : config_(std::move(config)) {}

LocalGameServices::~LocalGameServices() {
    // The last chance for what the disk refused earlier; the observer may be gone by now.
    observer_ = {};
    if (kept_.empty()) return;
    if (LeaderboardStore* store = openStore()) writeKept(*store);
}

void LocalGameServices::activate() {
    activated_ = true;
    // The next openStore() then reads config_ afresh, which is how a new setConfig() takes hold;
    // kept_ survives the switch.
    store_.reset();
}

// Null only before activate(). A store that failed to open is still returned, so callers go by
// what it answers.
LeaderboardStore* LocalGameServices::openStore() {
    // Made at the first need, so a data folder holds no database before a run has ended.
    if (!activated_) return nullptr;
    if (!store_ || !store_->available()) {
        store_ = LeaderboardStore::open(config_.database, config_.vfs);
        std::error_code ec;
        if (store_->available())
            openTold_ = false;
        else
            tell(openTold_, "leaderboardOpen",
                 "cannot use '" + config_.database.string() + "': " + store_->problem() +
                     (std::filesystem::exists(config_.database, ec) ? "; the file is left as it is"
                                                                    : ""));
    }
    return store_.get();
}

void LocalGameServices::tell(bool& told, const char* event, const std::string& reason) {
    if (told) return;
    told = true;
    std::fprintf(stderr, "leaderboards: %s\n", reason.c_str());
    if (observer_) observer_(event, reason);
}

void LocalGameServices::authenticate(std::function<void(bool)> done) {
    signedIn_ = !config_.signInFails;
    if (done) done(signedIn_);
}

bool LocalGameServices::writeKept(LeaderboardStore& store) {
    // An empty reason means success; on any other answer the whole queue stays for a later call.
    const std::string why = store.add(kept_);
    if (why.empty()) {
        kept_.clear();
        reportTold_ = false;
        return true;
    }
    tell(reportTold_, "leaderboardReport",
         "a score report was not written (" + why + "); it is kept for the next report");
    return false;
}

void LocalGameServices::reportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
    // Stays false when the player is signed out or the client is not activated, and such a score
    // is not kept.
    bool accepted = false;
    if (signedIn_ && activated_) {
        const std::int64_t now = config_.now
                                     ? config_.now()
                                     : std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count();
        // The board shows each score with the first time it was made: a later report of a
        // score already kept adds nothing.
        const bool keptAlready =
            std::any_of(kept_.begin(), kept_.end(), [&](const LeaderboardEntry& e) {
                return e.leaderboardId == leaderboardId && e.score == score;
            });
        // Score 100 reported twice during a lock leaves one entry with the first time; the write
        // below is tried both times.
        if (!keptAlready) kept_.push_back({leaderboardId, score, now});
        if (LeaderboardStore* store = openStore()) accepted = writeKept(*store);
    }
    if (done) done(accepted);
}

void LocalGameServices::showLeaderboards() {
    if (!view_) return;
    LeaderboardStore* store = openStore();
    // Flushed first so that scores still waiting can appear in the list handed over below.
    if (store && !kept_.empty()) writeKept(*store);
    view_(store ? store->bestOfEveryBoard(kScoresShown) : std::vector<LeaderboardEntry>{});
}

}  // namespace engine
