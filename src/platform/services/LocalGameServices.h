#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/GameServices.h"
#include "platform/services/LeaderboardStore.h"

namespace engine {

/// The game-services client of a desktop: a local player who is signed in at once, and
/// leaderboards kept in an SQLite database in the data folder. It stands behind the same
/// interface as an online client, so one can replace it without the game noticing.
class LocalGameServices : public GameServices {
public:
    /// How many scores of each board the leaderboard view lists.
    static constexpr int kScoresShown = 5;
    /// The database's name inside the data folder.
    static constexpr const char* kFileName = "leaderboards.db";

    struct Config {
        /// The database file; empty keeps the leaderboards in memory for this run.
        std::filesystem::path database;
        /// Makes the sign-in fail (tests of a signed-out player).
        bool signInFails = false;
        /// The time of a report, in seconds since 1970 (UTC); the system clock when empty.
        std::function<std::int64_t()> now;
    };

    LocalGameServices();
    explicit LocalGameServices(Config config);
    /// Points the client at another database (a data folder found after start-up). Takes effect
    /// at the next `activate`.
    void setConfig(Config config) { config_ = std::move(config); }

    /// Readies the client; the database is opened at the first report or view, and without
    /// one reports are dropped silently.
    void activate() override;
    void authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return signedIn_; }
    void reportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    /// Hands the best scores of every board to the game's leaderboard view.
    void showLeaderboards() override;
    void setLeaderboardView(LeaderboardView view) override { view_ = std::move(view); }

    /// The store (null until first needed), for tests and tools.
    const LeaderboardStore* store() const { return store_.get(); }

private:
    LeaderboardStore* openStore();

    Config config_;
    std::unique_ptr<LeaderboardStore> store_;
    LeaderboardView view_;
    bool signedIn_ = false;
    bool activated_ = false;
};

}  // namespace engine
