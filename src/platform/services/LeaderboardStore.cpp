#include "platform/services/LeaderboardStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <system_error>

#include "platform/storage/AtomicFile.h"

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " made_at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (leaderboard, score);";

enum class Health { Ok, Corrupt, Busy, Failed };

Health classify(int code) {
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Health::Ok;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return Health::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Health::Busy;
        default:
            return Health::Failed;
    }
}

// SQLite opens any file lazily; the first real read tells whether it is a database at all.
Health check(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        return classify(rc);
    }
    rc = sqlite3_step(st);
    Health h = classify(rc);
    if (h == Health::Ok && rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!text || std::string(text) != "ok") h = Health::Corrupt;
    }
    sqlite3_finalize(st);
    return h;
}

}  // namespace

std::unique_ptr<LeaderboardStore> LeaderboardStore::open(const std::filesystem::path& path) {
    std::unique_ptr<LeaderboardStore> store(new LeaderboardStore());
    const std::string name = path.empty() ? std::string(":memory:") : path.string();
    std::error_code ec;
    const bool existed = !path.empty() && std::filesystem::exists(path, ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(name.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            store->close();
            return store;
        }
        Health h = check(store->db_);
        if (h == Health::Ok) {
            // A file of another shape is no leaderboard database either.
            const int rc = store->prepare();
            h = classify(rc) == Health::Failed ? Health::Corrupt : classify(rc);
        }
        if (h == Health::Ok) {
            store->opened_ = attempt > 0 ? Opened::RecreatedAfterCorruption
                             : existed   ? Opened::Existing
                                         : Opened::Fresh;
            return store;
        }
        // A lock held by another program leaves the file alone: this run's reports are lost.
        store->close();
        if (h != Health::Corrupt || path.empty() || attempt > 0) return store;
        // Not a leaderboard database: keep it for whoever wants to look, start a new one. A
        // journal beside it would be replayed into the new file, so it goes along.
        const AtomicFile::MoveResult moved = AtomicFile::moveAside(path);
        if (!moved.status.ok()) {
            std::fprintf(stderr, "leaderboards: %s\n", moved.status.message().c_str());
            return store;
        }
        store->movedAside_ = moved.movedTo;
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::filesystem::path side = path;
            side += suffix;
            if (std::filesystem::exists(side, ec)) {
                std::filesystem::path to = store->movedAside_;
                to += suffix;
                std::filesystem::rename(side, to, ec);
            }
        }
        std::fprintf(stderr, "leaderboards: %s was not a leaderboard database; moved to %s\n",
                     path.c_str(), store->movedAside_.c_str());
    }
    return store;
}

LeaderboardStore::~LeaderboardStore() { close(); }

void LeaderboardStore::close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    opened_ = Opened::Unavailable;
}

int LeaderboardStore::prepare() {
    const int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_prepare_v2(db_,
                              "INSERT INTO scores (leaderboard, score, made_at) VALUES (?, ?, ?)",
                              -1, &insert_, nullptr);
}

bool LeaderboardStore::add(const std::string& leaderboardId, std::int64_t score,
                           std::int64_t unixSeconds) {
    if (!insert_) return false;
    sqlite3_reset(insert_);
    sqlite3_bind_text(insert_, 1, leaderboardId.c_str(), int(leaderboardId.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert_, 2, score);
    sqlite3_bind_int64(insert_, 3, unixSeconds);
    const int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    return rc == SQLITE_DONE;
}

std::vector<LeaderboardEntry> LeaderboardStore::best(const std::string& leaderboardId,
                                                     int count) const {
    std::vector<LeaderboardEntry> out;
    if (!db_) return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT score, MIN(made_at) FROM scores WHERE leaderboard = ?"
                           " GROUP BY score ORDER BY score DESC LIMIT ?",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return out;
    }
    sqlite3_bind_text(st, 1, leaderboardId.c_str(), int(leaderboardId.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, count);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back({leaderboardId, sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)});
    sqlite3_finalize(st);
    return out;
}

std::vector<LeaderboardEntry> LeaderboardStore::bestOfEveryBoard(int count) const {
    std::vector<LeaderboardEntry> out;
    if (!db_) return out;
    std::vector<std::string> boards;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT DISTINCT leaderboard FROM scores ORDER BY leaderboard", -1,
                           &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            boards.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    for (const std::string& b : boards) {
        auto rows = best(b, count);
        out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
}

}  // namespace engine
