// The save file is never lost: a save replaces the file only once the new one is complete, an
// unreadable file is kept aside, and leaving the game saves first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "game/save/PlayerRecordCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/InputSystem.h"
#include "support/ProgressFixture.h"

namespace tumbleseat::test {
namespace {

namespace fs = std::filesystem;
using Step = engine::AtomicFile::Step;

PlayerRecord recordWithBest(int best) {
    PlayerRecord r;
    r.bestScore = best;
    r.soundOn = true;
    r.recOn = true;
    r.understoodKickWarning = true;
    r.storedCoins = 4.0f;
    r.freeCoinsStartTicks = 638'000'000'000'000'000LL;
    return r;
}

// ------------------------------------------------------------------ atomic saves

TEST(SaveOverExistingFile, LeavesOneCompleteFileWithTheNewProgress) {
    SaveFolder folder;
    const auto save = openSaveFile(folder.path().string());
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->save(recordWithBest(3), SaveCause::Quit).ok());
    const std::size_t oldSize = readBytes(folder.saveFile()).size();

    ProgressGame g(save.get());
    ASSERT_EQ(g.game().bestScore, 3);
    g.game().bestScore = 12;
    g.game().addCoin(1);
    g.game().Save(SaveCause::Quit);

    const auto stored = storedRecord(folder.saveFile());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bestScore, 12);
    EXPECT_EQ(stored->storedCoins, 4.5f);
    // The same record layout: same size, no stray temporary next to it.
    EXPECT_EQ(readBytes(folder.saveFile()).size(), oldSize);
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"o"});
}

struct Interruption {
    const char* name;
    engine::AtomicFile::Fault fault;
    // The save failed before the rename: the file still holds the previous save.
    bool keepsPrevious;
};
void PrintTo(const Interruption& c, std::ostream* os) { *os << c.name; }

class InterruptedSave : public ::testing::TestWithParam<Interruption> {};

// The game saves through a writer that fails (or stops dead, as at a power cut) at one step.
// Whatever the step, the save file decodes: the old progress or the new, never a part.
TEST_P(InterruptedSave, LeavesADecodableFile) {
    const Interruption c = GetParam();
    SaveFolder folder;
    ASSERT_TRUE(SaveFile(folder.saveFile()).save(recordWithBest(3), SaveCause::Quit).ok());
    SaveFile faulty(folder.saveFile(), engine::AtomicFile(c.fault));

    ProgressGame g(&faulty);
    ASSERT_EQ(g.game().bestScore, 3);
    g.game().bestScore = 12;
    g.game().Save(SaveCause::Quit);

    const auto stored = storedRecord(folder.saveFile());
    ASSERT_TRUE(stored.has_value()) << "the save file no longer decodes";
    EXPECT_EQ(stored->bestScore, c.keepsPrevious ? 3 : 12);
    // A stopped save leaves at most its hidden temporary, never a second file named like a
    // save.
    const std::string tempPrefix = engine::AtomicFile::tempPrefix(folder.saveFile());
    for (const std::string& name : folder.fileNames())
        EXPECT_TRUE(name == "o" || name.rfind(tempPrefix, 0) == 0) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Progress, InterruptedSave,
    ::testing::Values(Interruption{"CreateTempFails", {Step::CreateTemp, false}, true},
                      Interruption{"WriteCrashes", {Step::WriteTemp, true}, true},
                      Interruption{"WriteFails", {Step::WriteTemp, false}, true},
                      Interruption{"SyncCrashes", {Step::SyncTemp, true}, true},
                      Interruption{"RenameCrashes", {Step::Rename, true}, true},
                      Interruption{"RenameFails", {Step::Rename, false}, true},
                      Interruption{"FolderSyncCrashes", {Step::SyncFolder, true}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ unreadable files

struct Garbage {
    const char* name;
    std::vector<std::uint8_t> bytes;
};
void PrintTo(const Garbage& c, std::ostream* os) { *os << c.bytes.size() << " bytes"; }

std::vector<std::uint8_t> truncatedSave() {
    std::vector<std::uint8_t> bytes = encodePlayerRecord(recordWithBest(9));
    bytes.resize(bytes.size() / 2);
    return bytes;
}

class UnreadableSaveFile : public ::testing::TestWithParam<Garbage> {};

TEST_P(UnreadableSaveFile, IsKeptAsideAndTheGameStartsAfresh) {
    const Garbage c = GetParam();
    SaveFolder folder;
    writeBytes(folder.saveFile(), c.bytes);
    const auto save = openSaveFile(folder.path().string());
    ASSERT_NE(save, nullptr);

    ProgressGame g(save.get());
    const main& m = g.game();
    EXPECT_EQ(m.bestScore, 0);
    EXPECT_TRUE(m.soundOn);
    EXPECT_TRUE(m.understoodKickWarning);
    EXPECT_EQ(m.coins, 0.0f);
    const std::int64_t now = g.world().clock().localTicks();
    EXPECT_GT(g.timer().getStartTime(), now - 5 * kTicksPerSecond);

    // Moved, not copied: the name is free, and the moved file has every old byte.
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"o.unreadable-1"});
    EXPECT_EQ(readBytes(folder.path() / "o.unreadable-1"), c.bytes);

    g.game().bestScore = 5;
    g.game().Save(SaveCause::Quit);
    const auto stored = storedRecord(folder.saveFile());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bestScore, 5);
    EXPECT_EQ(readBytes(folder.path() / "o.unreadable-1"), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, UnreadableSaveFile,
    ::testing::Values(Garbage{"Empty", {}},
                      Garbage{"Text", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e', '\n'}},
                      Garbage{"TruncatedSave", truncatedSave()}),
    [](const auto& info) { return std::string(info.param.name); });

// A second bad file never replaces the first one kept aside.
TEST(UnreadableSaveFileTwice, KeepsBothOldFiles) {
    SaveFolder folder;
    const auto save = openSaveFile(folder.path().string());
    ASSERT_NE(save, nullptr);
    writeBytes(folder.saveFile(), {'o', 'n', 'e'});
    ProgressGame g(save.get());
    writeBytes(folder.saveFile(), {'t', 'w', 'o'});
    g.launch();
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"o.unreadable-1", "o.unreadable-2"}));
    EXPECT_EQ(readBytes(folder.path() / "o.unreadable-1"),
              (std::vector<std::uint8_t>{'o', 'n', 'e'}));
    EXPECT_EQ(readBytes(folder.path() / "o.unreadable-2"),
              (std::vector<std::uint8_t>{'t', 'w', 'o'}));
}

// ------------------------------------------------------------------ files that cannot be read

struct ReadFailure {
    const char* name;
    Step step;
    int error;
};
void PrintTo(const ReadFailure& c, std::ostream* os) { *os << c.name; }

class SaveFileThatCannotBeRead : public ::testing::TestWithParam<ReadFailure> {};

// A best of 50 and 500 coins behind a read error: the game plays from the defaults, but never
// writes over the file it could not read, and says so once.
TEST_P(SaveFileThatCannotBeRead, IsKeptAndNoSaveOfTheRunWritesOverIt) {
    const ReadFailure c = GetParam();
    SaveFolder folder;
    PlayerRecord progress = recordWithBest(50);
    progress.storedCoins = 250.0f;  // 500 coins
    ASSERT_TRUE(SaveFile(folder.saveFile()).save(progress, SaveCause::Quit).ok());
    const std::vector<std::uint8_t> before = readBytes(folder.saveFile());

    SaveFile save(folder.saveFile(),
                  engine::AtomicFile(engine::AtomicFile::Fault{c.step, false, c.error}));
    std::vector<std::string> told;
    save.onSavesHeldBack([&](const std::string& why) { told.push_back(why); });
    ProgressGame g(&save);
    EXPECT_EQ(g.game().bestScore, 0);
    EXPECT_TRUE(save.savesHeldBack());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(std::strerror(c.error)), std::string::npos) << told[0];

    // Every path that saves: a game over's Save, the scene's reload, leaving.
    g.game().bestScore = 2;
    g.game().Save(SaveCause::Quit);
    g.reloadScene();
    g.world().notifyApplicationPause(true);
    g.world().notifyApplicationQuit();
    EXPECT_FALSE(save.save(recordWithBest(2), SaveCause::Quit).ok());

    EXPECT_EQ(readBytes(folder.saveFile()), before);
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"o"});
    EXPECT_EQ(told.size(), 1u) << "the player is told once";
}

INSTANTIATE_TEST_SUITE_P(Progress, SaveFileThatCannotBeRead,
                         ::testing::Values(ReadFailure{"IoErrorAtOpen", Step::Open, EIO},
                                           ReadFailure{"NoPermission", Step::Open, EACCES},
                                           ReadFailure{"TooManyOpenFiles", Step::Open, EMFILE},
                                           ReadFailure{"OutOfMemory", Step::Open, ENOMEM},
                                           ReadFailure{"FailedStat", Step::Stat, EIO},
                                           ReadFailure{"IoErrorAtRead", Step::Read, EIO}),
                         [](const auto& info) { return std::string(info.param.name); });

// Not a regular file where the save file should be: nothing waits on it, nothing replaces it.
TEST(SaveFileThatIsNotAFile, FifoOrFolderIsLeftAndSavesAreHeldBack) {
    for (const bool fifo : {true, false}) {
        SaveFolder folder;
        if (fifo)
            ASSERT_EQ(::mkfifo(folder.saveFile().c_str(), 0600), 0);
        else
            fs::create_directory(folder.saveFile());
        SaveFile save(folder.saveFile());
        ProgressGame g(&save);
        EXPECT_TRUE(save.savesHeldBack());
        g.game().Save(SaveCause::Quit);
        EXPECT_EQ(fs::is_fifo(folder.saveFile()), fifo);
        EXPECT_EQ(fs::is_directory(folder.saveFile()), !fifo);
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"o"});
    }
}

// A bad file that cannot be moved out of the way still has the save file's name: the next save
// would destroy it, so saves are held back as for a file that cannot be read.
TEST(UndecodableSaveFileThatCannotBeMoved, HoldsBackSaves) {
    SaveFolder folder;
    writeBytes(folder.saveFile(), {'j', 'u', 'n', 'k'});
    SaveFile save(folder.saveFile(),
                  engine::AtomicFile(engine::AtomicFile::Fault{Step::MoveAside, false, EROFS}));
    ProgressGame g(&save);
    EXPECT_TRUE(save.savesHeldBack());
    EXPECT_NE(save.heldBackReason().find(std::strerror(EROFS)), std::string::npos)
        << save.heldBackReason();
    g.game().Save(SaveCause::Quit);
    EXPECT_FALSE(save.save(recordWithBest(1), SaveCause::Quit).ok());
    EXPECT_EQ(readBytes(folder.saveFile()), (std::vector<std::uint8_t>{'j', 'u', 'n', 'k'}));
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"o"});
}

// ------------------------------------------------------------------ leaving saves

class LeavingTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(save, nullptr);
        session = std::make_unique<ProgressGame>(save.get());
        session->game().Save(SaveCause::Quit);
        // Earned after the last save.
        session->game().addCoin(1);
        ASSERT_EQ(storedCoins(), 0.0f);
    }
    float storedCoins() { return storedRecord(folder.saveFile()).value().storedCoins; }

    SaveFolder folder;
    std::unique_ptr<SaveFile> save = openSaveFile(folder.path().string());
    std::unique_ptr<ProgressGame> session;
};

TEST_F(LeavingTheGame, ExitPromptSavesBeforeQuitting) {
    ProgressGame& g = *session;
    ASSERT_EQ(g.game().state, kIdle);
    g.runtime().input().pressKey(engine::Key::Back);
    g.frames(1);
    ASSERT_TRUE(g.object("Canvas/ExitPrompt").activeInHierarchy());
    // Asking is not leaving.
    EXPECT_FALSE(g.world().quitRequested());
    EXPECT_EQ(storedCoins(), 0.0f);

    g.runtime().input().pressKey(engine::Key::Back);
    g.frames(1);
    EXPECT_TRUE(g.world().quitRequested());
    EXPECT_EQ(storedCoins(), 0.5f);
}

TEST_F(LeavingTheGame, ExitPromptYesButtonSavesBeforeQuitting) {
    ProgressGame& g = *session;
    g.runtime().input().pressKey(engine::Key::Back);
    g.frames(1);
    ASSERT_TRUE(g.runtime().input().click(g.object("Canvas/ExitPrompt/Yes")));
    g.frames(2);
    EXPECT_TRUE(g.world().quitRequested());
    EXPECT_EQ(storedCoins(), 0.5f);
}

TEST_F(LeavingTheGame, ApplicationQuitSaves) {
    session->world().notifyApplicationQuit();
    EXPECT_EQ(storedCoins(), 0.5f);
}

TEST_F(LeavingTheGame, PauseSavesAndResumeDoesNot) {
    session->world().notifyApplicationPause(true);
    EXPECT_EQ(storedCoins(), 0.5f);
    session->game().addCoin(1);
    session->world().notifyApplicationPause(false);
    EXPECT_EQ(storedCoins(), 0.5f);
}

}  // namespace
}  // namespace tumbleseat::test
