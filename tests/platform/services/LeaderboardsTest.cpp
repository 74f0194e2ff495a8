// The local leaderboards: what is reported comes back after the program starts again, and a
// database that is corrupt, locked or missing never stops the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <thread>

#include "FaultyVfs.h"
#include "platform/services/LocalGameServices.h"
#include "support/TempFolder.h"

namespace engine::test {
namespace {

using engine::LeaderboardEntry;
using engine::LeaderboardStore;
using engine::LocalGameServices;

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A client on the database, signed in, reporting at a fixed clock; what it tells is kept.
struct Client {
    explicit Client(const std::filesystem::path& db, bool signInFails = false,
                    std::int64_t now = 1000, const char* vfs = nullptr)
        : services(LocalGameServices::Config{db, signInFails, [now] { return now; }, vfs}) {
        services.activate();
        services.authenticate([this](bool ok) { signedIn = ok; });
        services.setLeaderboardView([this](const std::vector<LeaderboardEntry>& e) { shown = e; });
        services.setObserver([this](const std::string& event, const std::string& reason) {
            told.emplace_back(event, reason);
        });
    }
    bool report(const std::string& board, std::int64_t score) {
        bool accepted = false;
        services.reportScore(score, board, [&accepted](bool ok) { accepted = ok; });
        return accepted;
    }
    std::vector<LeaderboardEntry> view() {
        services.showLeaderboards();
        return shown;
    }
    std::vector<std::int64_t> scores() {
        std::vector<std::int64_t> out;
        for (const LeaderboardEntry& e : view()) out.push_back(e.score);
        return out;
    }
    int toldTimes(const std::string& event) const {
        return int(std::count_if(told.begin(), told.end(),
                                 [&](const auto& t) { return t.first == event; }));
    }
    LocalGameServices services;
    bool signedIn = false;
    std::vector<LeaderboardEntry> shown;
    std::vector<std::pair<std::string, std::string>> told;
};

TEST(Leaderboards, ScoresOfEveryBoardComeBackAfterARestartBestFirstWithTheirFirstTime) {
    engine::test::TempFolder folder;
    const auto db = folder.path() / LocalGameServices::kFileName;
    {
        Client first(db, false, 100);
        ASSERT_TRUE(first.signedIn);
        EXPECT_TRUE(first.report("stack", 3));
        EXPECT_TRUE(first.report("stairs", 7));
        EXPECT_TRUE(first.report("stack", 5));
    }
    Client second(db, false, 200);
    // The same best reported at every run's end keeps the time it was first made.
    EXPECT_TRUE(second.report("stack", 5));
    EXPECT_EQ(second.services.store()->opened(), LeaderboardStore::Opened::Existing);
    EXPECT_TRUE(second.report("stack", 2));
    const std::vector<LeaderboardEntry> shown = second.view();
    const std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> expected = {
        {"stack", 5, 100}, {"stack", 3, 100}, {"stack", 2, 200}, {"stairs", 7, 100}};
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(
            std::make_tuple(shown[i].leaderboardId, shown[i].score, shown[i].madeAtUnixSeconds),
            expected[i])
            << "row " << i;
}

TEST(Leaderboards, ASignedOutPlayersReportsAreDropped) {
    engine::test::TempFolder folder;
    Client c(folder.path() / LocalGameServices::kFileName, /*signInFails=*/true);
    EXPECT_FALSE(c.signedIn);
    EXPECT_FALSE(c.services.isAuthenticated());
    EXPECT_FALSE(c.report("stack", 4));
    EXPECT_TRUE(c.view().empty());
}

TEST(Leaderboards, ACorruptFileIsMovedAsideAndANewDatabaseMade) {
    engine::test::TempFolder folder;
    const auto db = folder.path() / LocalGameServices::kFileName;
    const std::string garbage(4096, 'x');
    std::ofstream(db, std::ios::binary) << garbage;

    Client c(db);
    EXPECT_TRUE(c.report("kick", 12));
    const LeaderboardStore& store = *c.services.store();
    EXPECT_EQ(store.opened(), LeaderboardStore::Opened::RecreatedAfterCorruption);
    ASSERT_FALSE(store.movedAside().empty());
    EXPECT_EQ(readAll(store.movedAside()), garbage);
    ASSERT_EQ(c.view().size(), 1u);
    EXPECT_EQ(c.view()[0].score, 12);
}

TEST(Leaderboards, AMissingFolderKeepsTheReportAndSaysSo) {
    engine::test::TempFolder folder;
    Client missing(folder.path() / "no-such-folder" / LocalGameServices::kFileName);
    EXPECT_FALSE(missing.report("stack", 1));
    EXPECT_EQ(missing.services.store()->opened(), LeaderboardStore::Opened::Unavailable);
    EXPECT_EQ(missing.toldTimes("leaderboardOpen"), 1);
    EXPECT_EQ(missing.services.kept().size(), 1u);
}

// ------------------------------------------------------------------ what the disk refuses

// A database with one score on it, made by an earlier run; the test's client then reports
// through the faulty VFS.
struct Board {
    engine::test::TempFolder folder;
    std::filesystem::path db = folder.path() / LocalGameServices::kFileName;
    engine::test::FaultyVfs vfs;
    Board() { Client(db).report("stack", 9); }
    Client client() { return Client(db, false, 1000, engine::test::FaultyVfs::kName); }
};

// Another program holds the write lock until it lets go.
struct OtherWriter {
    explicit OtherWriter(const std::filesystem::path& db) {
        EXPECT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void letGo() {
        if (!handle) return;
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
        handle = nullptr;
    }
    ~OtherWriter() { letGo(); }
    sqlite3* handle = nullptr;
};

struct DiskFault {
    const char* name;
    std::function<std::function<void()>(Board&)> start;  // makes the fault, gives its end
};
void PrintTo(const DiskFault& f, std::ostream* os) { *os << f.name; }

class RefusedReports : public ::testing::TestWithParam<DiskFault> {};

// Each refused report is kept, the trouble is told once however many reports it refuses, the
// file stays where it is, and the first report after the trouble writes everything kept.
TEST_P(RefusedReports, AreKeptToldOnceAndWrittenWithTheNextReport) {
    Board b;
    const std::string before = readAll(b.db);
    {
        Client c = b.client();
        const std::function<void()> end = GetParam().start(b);
        EXPECT_FALSE(c.report("stack", 10));
        EXPECT_FALSE(c.report("stack", 11));
        EXPECT_EQ(c.toldTimes("leaderboardReport"), 1);
        EXPECT_EQ(c.services.kept().size(), 2u);
        EXPECT_TRUE(c.services.store()->movedAside().empty());
        EXPECT_TRUE(readAll(b.db) == before) << "the database was changed";
        end();
        EXPECT_TRUE(c.report("stack", 12));
        EXPECT_TRUE(c.services.kept().empty());
        EXPECT_EQ(c.scores(), (std::vector<std::int64_t>{12, 11, 10, 9}));
        // Told again only when trouble comes back.
        EXPECT_EQ(c.toldTimes("leaderboardReport"), 1);
    }
    EXPECT_EQ(b.folder.fileNames(), std::vector<std::string>{LocalGameServices::kFileName});
}

INSTANTIATE_TEST_SUITE_P(Leaderboards, RefusedReports,
                         ::testing::Values(DiskFault{"LockedByAnotherProgram",
                                                     [](Board& b) {
                                                         auto other =
                                                             std::make_shared<OtherWriter>(b.db);
                                                         return [other] { other->letGo(); };
                                                     }},
                                           DiskFault{"ReadOnly",
                                                     [](Board& b) {
                                                         b.vfs.readOnly(true);
                                                         return [&b] { b.vfs.readOnly(false); };
                                                     }},
                                           DiskFault{"FullDisk",
                                                     [](Board& b) {
                                                         b.vfs.failWrites(SQLITE_FULL);
                                                         return [&b] { b.vfs.failWrites(0); };
                                                     }},
                                           DiskFault{"WriteError",
                                                     [](Board& b) {
                                                         b.vfs.failWrites(SQLITE_IOERR_WRITE);
                                                         return [&b] { b.vfs.failWrites(0); };
                                                     }},
                                           DiskFault{"SyncError",
                                                     [](Board& b) {
                                                         b.vfs.failSyncs(true);
                                                         return [&b] { b.vfs.failSyncs(false); };
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder or a FIFO where the database belongs: SQLite is never let at it, it stays what it
// is, and once it is gone the kept reports make the new database.
TEST(Leaderboards, APathThatIsNoFileIsLeftAloneAndTheReportsKept) {
    for (const bool fifo : {false, true}) {
        engine::test::TempFolder folder;
        const auto db = folder.path() / LocalGameServices::kFileName;
        if (fifo)
            ASSERT_EQ(::mkfifo(db.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(db);
        Client c(db);
        EXPECT_FALSE(c.report("bottle", 3));
        EXPECT_FALSE(c.report("bottle", 4));
        EXPECT_EQ(c.toldTimes("leaderboardOpen"), 1) << fifo;
        EXPECT_EQ(c.toldTimes("leaderboardReport"), 1) << fifo;
        EXPECT_EQ(fifo ? std::filesystem::is_fifo(db) : std::filesystem::is_directory(db), true);
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{LocalGameServices::kFileName});
        std::filesystem::remove(db);
        EXPECT_TRUE(c.report("bottle", 5));
        EXPECT_EQ(c.scores(), (std::vector<std::int64_t>{5, 4, 3}));
    }
}

// A lock held for a moment is waited out: the report goes on the board.
TEST(Leaderboards, ABriefLockIsWaitedFor) {
    Board b;
    Client c = b.client();
    ASSERT_EQ(c.scores(), std::vector<std::int64_t>{9});
    OtherWriter other(b.db);
    std::thread letGo([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        other.letGo();
    });
    EXPECT_TRUE(c.report("stack", 10));
    letGo.join();
    EXPECT_TRUE(c.told.empty());
}

// An I/O error while the database is read at open says nothing about the file: it is kept as
// it is, and opened again at the next report once the disk reads again.
TEST(Leaderboards, AReadErrorAtOpenLeavesTheDatabaseAlone) {
    for (const auto& [first, last] : {std::pair{3, 6}, std::pair{1, 1000}}) {
        Board b;
        const std::string before = readAll(b.db);
        Client c = b.client();
        b.vfs.failReads(first, last);
        EXPECT_FALSE(c.report("stack", 10));
        EXPECT_EQ(c.services.store()->opened(), LeaderboardStore::Opened::Unavailable);
        EXPECT_EQ(c.toldTimes("leaderboardOpen"), 1);
        EXPECT_TRUE(c.services.store()->movedAside().empty());
        EXPECT_TRUE(readAll(b.db) == before) << "the database was changed";
        EXPECT_EQ(b.folder.fileNames(), std::vector<std::string>{LocalGameServices::kFileName});
        b.vfs.failReads(1, 0);
        EXPECT_TRUE(c.report("stack", 11));
        EXPECT_EQ(c.services.store()->opened(), LeaderboardStore::Opened::Existing);
        EXPECT_EQ(c.scores(), (std::vector<std::int64_t>{11, 10, 9}));
    }
}

// Bytes flipped in an index page: the quick check finds nothing, the full check a row missing
// from the index; such a database is moved aside at open like any corrupt one.
TEST(Leaderboards, ADamagedIndexIsFoundAtOpen) {
    engine::test::TempFolder folder;
    const auto db = folder.path() / LocalGameServices::kFileName;
    {
        Client first(db);
        for (int score = 1; score <= 20; ++score) first.report("stack", score);
    }
    int pageSize = 0, indexRoot = 0;
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw,
                           "SELECT (SELECT page_size FROM pragma_page_size), rootpage FROM "
                           "sqlite_schema WHERE name = 'scores_by_board'",
                           -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        pageSize = sqlite3_column_int(st, 0);
        indexRoot = sqlite3_column_int(st, 1);
        sqlite3_finalize(st);
        sqlite3_close(raw);
    }
    std::string bytes = readAll(db);
    const std::size_t page = std::size_t(indexRoot - 1) * std::size_t(pageSize);
    const std::size_t at = bytes.find("stack", page);
    ASSERT_LT(at, page + std::size_t(pageSize)) << "no key in the index page";
    bytes[at + 4] = 'x';  // "stack" -> "stacx": still in order, but matches no row
    std::ofstream(db, std::ios::binary | std::ios::trunc) << bytes;
    auto check = [&db](const char* pragma) {
        sqlite3* raw = nullptr;
        sqlite3_open(db.c_str(), &raw);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, pragma, -1, &st, nullptr);
        std::string verdict = sqlite3_step(st) == SQLITE_ROW
                                  ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                  : "error";
        sqlite3_finalize(st);
        sqlite3_close(raw);
        return verdict;
    };
    ASSERT_EQ(check("PRAGMA quick_check"), "ok");
    ASSERT_NE(check("PRAGMA integrity_check"), "ok");

    Client c(db);
    EXPECT_TRUE(c.report("stack", 21));
    EXPECT_EQ(c.services.store()->opened(), LeaderboardStore::Opened::RecreatedAfterCorruption);
    EXPECT_TRUE(readAll(c.services.store()->movedAside()) == bytes) << "not the damaged file";
    EXPECT_EQ(c.scores(), std::vector<std::int64_t>{21});
}

// ------------------------------------------------------------------ kills

// A program killed at any instant while it reports, again and again: the database left behind
// passes the full check, and every report acknowledged before the kill is on it.
TEST(Leaderboards, AKillDuringReportsLosesNoAcknowledgedScore) {
    engine::test::TempFolder folder;
    const auto db = folder.path() / LocalGameServices::kFileName;
    std::mt19937 chance(24);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    std::int64_t next = 1;
    for (int kill = 0; kill < 20; ++kill) {
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(acks[0]);
            Client c(db);
            for (std::int64_t score = next;; ++score)
                if (c.report("stack", score) && ::write(acks[1], &score, sizeof score) < 0)
                    ::_exit(1);
        }
        ::close(acks[1]);
        std::int64_t acknowledged = 0, score = 0;
        // Once it is writing, the kill comes at any instant of the next reports.
        const bool writing = ::read(acks[0], &score, sizeof score) == ssize_t(sizeof score);
        if (writing) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(chance)));
        ::kill(pid, SIGKILL);
        while (::read(acks[0], &score, sizeof score) == ssize_t(sizeof score)) acknowledged = score;
        ::close(acks[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(writing && WIFSIGNALED(status)) << "kill " << kill;

        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw,
                                     "SELECT (SELECT integrity_check FROM pragma_integrity_check),"
                                     " (SELECT MAX(score) FROM scores)",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok")
            << "after kill " << kill;
        const std::int64_t best = sqlite3_column_int64(st, 1);
        EXPECT_GE(best, acknowledged) << "after kill " << kill;
        sqlite3_finalize(st);
        sqlite3_close(raw);
        next = best + 1;
    }
    for (const std::string& name : folder.fileNames())
        EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
}

// ------------------------------------------------------------------ the cost of a report

// A game over's report costs the disk one sync, and a batch of kept reports one in all.
TEST(Leaderboards, AReportIsOneSync) {
    Board b;
    Client c = b.client();
    ASSERT_TRUE(c.report("stack", 10));  // the open and the first commit are behind us
    b.vfs.resetCounts();
    EXPECT_TRUE(c.report("stack", 11));
    EXPECT_EQ(b.vfs.syncs(), 1);

    b.vfs.failWrites(SQLITE_FULL);
    EXPECT_FALSE(c.report("stairs", 1));
    EXPECT_FALSE(c.report("stairs", 2));
    b.vfs.failWrites(0);
    b.vfs.resetCounts();
    EXPECT_TRUE(c.report("stairs", 3));
    EXPECT_EQ(b.vfs.syncs(), 1);
}

}  // namespace
}  // namespace engine::test
