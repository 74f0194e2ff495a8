#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The leaderboards of the local game-services client: every reported score with its board
/// and time, kept in an SQLite database. Nothing here may stop the game: a file that is not
/// a leaderboard database is moved aside and made anew, and a database that is missing or
/// locked drops the reports.
class LeaderboardStore {
public:
    /// How the database came up.
    enum class Opened { Fresh, Existing, RecreatedAfterCorruption, Unavailable };

    /// Opens (or makes) the database at `path`; an empty path keeps it in memory for this
    /// program run. Never null: an unavailable store takes reports and drops them.
    static std::unique_ptr<LeaderboardStore> open(const std::filesystem::path& path);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    Opened opened() const { return opened_; }
    /// Where a corrupt file was moved (empty when none was).
    const std::filesystem::path& movedAside() const { return movedAside_; }

    /// Records a score; false when the database is unavailable or locked (the report is lost).
    bool add(const std::string& leaderboardId, std::int64_t score, std::int64_t unixSeconds);
    /// The best distinct scores of one board, highest first, each with its first time.
    std::vector<LeaderboardEntry> best(const std::string& leaderboardId, int count) const;
    /// The best `count` distinct scores of every board that has any, boards by name.
    std::vector<LeaderboardEntry> bestOfEveryBoard(int count) const;

private:
    LeaderboardStore() = default;
    /// Makes the table and the insert statement; an SQLite result code.
    int prepare();
    void close();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    Opened opened_ = Opened::Unavailable;
    std::filesystem::path movedAside_;
};

}  // namespace engine
