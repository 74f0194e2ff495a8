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
/// and time, kept in an SQLite database. Nothing here may stop the game. A file that SQLite
/// finds is not a database, or corrupt, or not shaped as a leaderboard database, is moved aside
/// and made anew; any other trouble (an I/O error, a lock held by another program, a read-only
/// or missing folder, a path that is not a regular file) leaves the file as it is and the store
/// unavailable, with the reason.
///
/// The database is in WAL mode with a full sync at every commit: a batch of reports costs the
/// disk one sync (of the WAL), and is durable once `add` returns no reason.
class LeaderboardStore {
public:
    /// How the database came up.
    enum class Opened { Fresh, Existing, RecreatedAfterCorruption, Unavailable };

    /// How long a report or the check at open waits for another program's lock.
    static constexpr int kBusyTimeoutMs = 250;

    /// Opens (or makes) the database at `path`; an empty path keeps it in memory for this
    /// program run. `vfs` names the SQLite VFS to open it through (null: the system's; tests
    /// inject disk faults through their own). Never null: an unavailable store says why.
    static std::unique_ptr<LeaderboardStore> open(const std::filesystem::path& path,
                                                  const char* vfs = nullptr);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    Opened opened() const { return opened_; }
    bool available() const { return insert_ != nullptr; }
    /// Why the store is unavailable, or why the file was moved aside; empty otherwise.
    const std::string& problem() const { return problem_; }
    /// Where a corrupt file was moved (empty when none was).
    const std::filesystem::path& movedAside() const { return movedAside_; }

    /// Records the reports, all or none, in one transaction. Empty when they were written;
    /// otherwise why not (the database is unchanged).
    std::string add(const std::vector<LeaderboardEntry>& reports);
    /// The best distinct scores of one board, highest first, each with its first time.
    std::vector<LeaderboardEntry> best(const std::string& leaderboardId, int count) const;
    /// The best `count` distinct scores of every board that has any, boards by name.
    std::vector<LeaderboardEntry> bestOfEveryBoard(int count) const;

private:
    LeaderboardStore() = default;
    /// The WAL journal, the table and the insert statement; an SQLite result code.
    int prepare();
    /// The reason for a failed call, from the connection's own message.
    std::string failure(const char* what, int code) const;
    void close();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    Opened opened_ = Opened::Unavailable;
    std::string problem_;
    std::filesystem::path movedAside_;
};

}  // namespace engine
