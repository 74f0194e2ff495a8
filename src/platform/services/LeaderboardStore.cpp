#include "platform/services/LeaderboardStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <set>
#include <system_error>

#include "platform/storage/AtomicFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " leaderboard TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " made_at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (leaderboard, score);";

enum class Health { Ok, Corrupt, Failed };

// Only SQLite's own verdict on the bytes condemns a file; locks, I/O errors, a read-only
// folder or a full disk say nothing about what the file holds.
Health classify(int code) {
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Health::Ok;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Health::Corrupt;
        default:
            return Health::Failed;
    }
}

std::string reason(sqlite3* db, const char* what, int code) {
    std::string out(what);
    out += ": ";
    out += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return out;
}

// The whole check, indexes against their table included: a damaged index passes the quick
// check and then loses rows from the views. It reads the whole file, so it runs at open only.
Health checkIntegrity(sqlite3* db, std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    Health h = classify(rc);
    if (h != Health::Ok) {
        why = reason(db, "check", rc);
    } else if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!text || std::string(text) != "ok") {
            h = Health::Corrupt;
            why = std::string("check: ") + (text ? text : "no verdict");
        }
    }
    sqlite3_finalize(st);
    return h;
}

// A database of another program that happens to have a table of this name is no leaderboard
// database either.
Health checkShape(sqlite3* db, std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('scores')", -1, &st, nullptr);
    std::set<std::string> columns;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            columns.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    if (classify(rc) != Health::Ok) {
        why = reason(db, "check", rc);
        return classify(rc);
    }
    if (columns.empty()) return Health::Ok;  // a new database: the table is made next
    for (const char* c : {"leaderboard", "score", "made_at"}) {
        if (!columns.count(c)) {
            why = "its table 'scores' has no column '" + std::string(c) + "'";
            return Health::Corrupt;
        }
    }
    return Health::Ok;
}

}  // namespace

std::unique_ptr<LeaderboardStore> LeaderboardStore::open(const fs::path& path, const char* vfs) {
    std::unique_ptr<LeaderboardStore> store(new LeaderboardStore());
    const std::string name = path.empty() ? std::string(":memory:") : path.string();
    std::error_code ec;
    const bool existed = !path.empty() && fs::exists(path, ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = sqlite3_open_v2(name.c_str(), &store->db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
        if (rc != SQLITE_OK) {
            store->problem_ = reason(store->db_, "open", rc);
            store->close();
            return store;
        }
        sqlite3_busy_timeout(store->db_, kBusyTimeoutMs);
        std::string why;
        Health h = checkIntegrity(store->db_, why);
        if (h == Health::Ok) h = checkShape(store->db_, why);
        if (h == Health::Ok) {
            rc = store->prepare();
            h = rc == SQLITE_OK ? Health::Ok : Health::Failed;
            if (rc != SQLITE_OK) why = store->failure("prepare", rc);
        }
        if (h == Health::Ok) {
            store->opened_ = attempt > 0 ? Opened::RecreatedAfterCorruption
                             : existed   ? Opened::Existing
                                         : Opened::Fresh;
            return store;
        }
        store->close();
        store->problem_ = why;
        if (h != Health::Corrupt || path.empty() || attempt > 0) return store;
        // Not a leaderboard database: keep it for whoever wants to look, start a new one. A
        // journal beside it would be replayed into the new file, so it goes along.
        const AtomicFile::MoveResult moved = AtomicFile::moveAside(path);
        if (!moved.status.ok()) {
            store->problem_ += "; " + moved.status.message();
            return store;
        }
        store->movedAside_ = moved.movedTo;
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            fs::path side = path;
            side += suffix;
            if (fs::exists(side, ec)) {
                fs::path to = store->movedAside_;
                to += suffix;
                fs::rename(side, to, ec);
            }
        }
        store->problem_ += "; moved to " + store->movedAside_.string();
        std::fprintf(stderr, "leaderboards: %s was not a leaderboard database (%s); moved to %s\n",
                     path.c_str(), why.c_str(), store->movedAside_.c_str());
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

std::string LeaderboardStore::failure(const char* what, int code) const {
    return reason(db_, what, code);
}

int LeaderboardStore::prepare() {
    // In WAL mode a commit appends to the log and syncs it once; the default rollback journal
    // syncs three or four times. Where WAL cannot be had (a read-only folder), the journal
    // stays what it was and every commit still syncs.
    int rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_READONLY) return rc;
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_prepare_v2(db_,
                              "INSERT INTO scores (leaderboard, score, made_at) VALUES (?, ?, ?)",
                              -1, &insert_, nullptr);
}

std::string LeaderboardStore::add(const std::vector<LeaderboardEntry>& reports) {
    if (!insert_) return problem_.empty() ? std::string("the database is not open") : problem_;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure("begin", rc);
    std::string why;
    for (const LeaderboardEntry& r : reports) {
        sqlite3_reset(insert_);
        sqlite3_bind_text(insert_, 1, r.leaderboardId.c_str(), int(r.leaderboardId.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert_, 2, r.score);
        sqlite3_bind_int64(insert_, 3, r.madeAtUnixSeconds);
        rc = sqlite3_step(insert_);
        sqlite3_reset(insert_);
        if (rc != SQLITE_DONE) {
            why = failure("insert", rc);
            break;
        }
    }
    if (why.empty()) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) why = failure("commit", rc);
    }
    // A failed statement or commit may leave the transaction open (or SQLite may already have
    // rolled it back): either way nothing of it stays.
    if (!why.empty() && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return why;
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
