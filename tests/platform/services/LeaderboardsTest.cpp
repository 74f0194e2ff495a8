// The local leaderboards: what is reported comes back after the program starts again, and a
// database that is corrupt, locked or missing never stops the game.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "support/TempFolder.h"
#include "platform/services/LocalGameServices.h"

namespace {

using engine::LeaderboardEntry;
using engine::LeaderboardStore;
using engine::LocalGameServices;

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A client on the database, signed in, reporting at a fixed clock.
struct Client {
    explicit Client(const std::filesystem::path& db, bool signInFails = false,
                    std::int64_t now = 1000)
        : services(LocalGameServices::Config{db, signInFails, [now] { return now; }}) {
        services.activate();
        services.authenticate([this](bool ok) { signedIn = ok; });
        services.setLeaderboardView([this](const std::vector<LeaderboardEntry>& e) { shown = e; });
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
    LocalGameServices services;
    bool signedIn = false;
    std::vector<LeaderboardEntry> shown;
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

TEST(Leaderboards, ALockedOrMissingDatabaseDropsReportsAndLeavesTheFileAlone) {
    engine::test::TempFolder folder;
    const auto db = folder.path() / LocalGameServices::kFileName;
    { Client(db).report("stack", 9); }
    const std::string before = readAll(db);

    // Another program holds the database for writing.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Client locked(db);
        EXPECT_FALSE(locked.report("stack", 10));
        EXPECT_TRUE(locked.view().empty());
        EXPECT_TRUE(locked.services.store()->movedAside().empty());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(readAll(db), before);
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{LocalGameServices::kFileName});

    Client missing(folder.path() / "no-such-folder" / LocalGameServices::kFileName);
    EXPECT_FALSE(missing.report("stack", 1));
    EXPECT_EQ(missing.services.store()->opened(), LeaderboardStore::Opened::Unavailable);
}

}  // namespace
