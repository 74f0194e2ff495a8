#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"
#include "platform/services/LeaderboardStore.h"

namespace engine {

/// The game-services client of a desktop: a local player who is signed in at once, and
/// leaderboards kept in an SQLite database in the data folder. It stands behind the same
/// interface as an online client, so one can replace it without the game noticing.
///
/// A report that cannot be written (the database locked, read-only, full, failing, or not a
/// file at all) is kept and written with the next report, so the board catches up with the
/// save once the disk lets it; the trouble is told once, on stderr and to the observer.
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
        /// The SQLite VFS the database is opened through; null for the system's (tests inject
        /// disk faults through their own).
        const char* vfs = nullptr;
    };

    /// Told once when the database cannot be opened ("leaderboardOpen") and once when reports
    /// start to go unwritten ("leaderboardReport"), each with the reason; again only after
    /// the trouble has passed and come back.
    using Observer = std::function<void(const std::string& event, const std::string& reason)>;

    LocalGameServices();
    explicit LocalGameServices(Config config);
    /// Writes what is still kept, if it can.
    ~LocalGameServices() override;
    /// Points the client at another database (a data folder found after start-up). Takes effect
    /// at the next `activate`.
    void setConfig(Config config) { config_ = std::move(config); }
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    /// Readies the client; the database is opened at the first report or view.
    void activate() override;
    void authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return signedIn_; }
    /// `done` receives whether the score is on the board now; one that is not is kept for the
    /// next report.
    void reportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> done) override;
    /// Hands the best scores of every board to the game's leaderboard view.
    void showLeaderboards() override;
    void setLeaderboardView(LeaderboardView view) override { view_ = std::move(view); }

    /// The store (null until first needed), for tests and tools.
    const LeaderboardStore* store() const { return store_.get(); }
    /// Reports not yet written, oldest first.
    const std::vector<LeaderboardEntry>& kept() const { return kept_; }

private:
    /// The open store, opened again while it is unavailable: a lock or an I/O error passes.
    LeaderboardStore* openStore();
    /// Writes the kept reports; true when they are all on the board.
    bool writeKept(LeaderboardStore& store);
    /// Says so on stderr and to the observer, unless this trouble was told already.
    void tell(bool& told, const char* event, const std::string& reason);

    Config config_;
    std::unique_ptr<LeaderboardStore> store_;
    std::vector<LeaderboardEntry> kept_;
    LeaderboardView view_;
    Observer observer_;
    bool signedIn_ = false;
    bool activated_ = false;
    bool openTold_ = false;
    bool reportTold_ = false;
};

}  // namespace engine
