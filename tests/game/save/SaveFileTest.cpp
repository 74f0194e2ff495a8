/*
 * Exercises loading and saving on real files, with a new temporary folder for each test. The cases
 * follow a save file through its possible states: absent, valid, damaged, too large or impossible
 * to read. They check what load reports, whether the old bytes survive, and whether a later save
 * may write. The last ones cover which paths count as belonging to the save and what a failed
 * write leaves behind.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "SaveTestData.h"
#include "game/save/PlayerRecordCodec.h"
#include "game/save/SaveFile.h"
#include "support/TempFolder.h"

namespace tumbleseat::test {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
protected:
    fs::path savePath() const { return folder / SaveFile::kFileName; }
    void writeRaw(const Bytes& b) const { engine::test::writeBytes(savePath(), b); }
    static Bytes readAll(const fs::path& p) { return engine::test::readBytes(p); }

    engine::test::TempFolder tmp{"ts-save"};
    // Members are initialised in the order they are declared, so this must stay below tmp, whose
    // path it copies.
    const fs::path folder = tmp.path();
};

TEST_F(SaveFileTest, MissingFileIsAFirstStart) {
    auto loaded = SaveFile(savePath()).load();
    EXPECT_EQ(loaded.status, SaveFile::LoadStatus::Missing);
    EXPECT_FALSE(loaded.record.has_value());
}

TEST_F(SaveFileTest, SaveThenLoadGivesBackTheRecord) {
    SaveFile file(savePath());
    ASSERT_TRUE(file.save(distinctRecord(), SaveCause::Quit));
    auto loaded = file.load();
    ASSERT_EQ(loaded.status, SaveFile::LoadStatus::Loaded) << loaded.message;
    EXPECT_EQ(*loaded.record, distinctRecord());
}

TEST_F(SaveFileTest, UnreadableFileIsMovedAsideAndTheNextSaveStartsFresh) {
    const Bytes junk{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    writeRaw(junk);
    SaveFile file(savePath());
    auto loaded = file.load();
    EXPECT_EQ(loaded.status, SaveFile::LoadStatus::Unreadable);
    EXPECT_NE(loaded.message.find("save file:"), std::string::npos) << loaded.message;
    EXPECT_EQ(loaded.movedTo, folder / "o.unreadable-1");
    EXPECT_EQ(readAll(loaded.movedTo), junk);
    EXPECT_FALSE(fs::exists(savePath()));

    ASSERT_TRUE(file.save(tumbleseat::PlayerRecord{}, SaveCause::Quit));
    EXPECT_EQ(file.load().status, SaveFile::LoadStatus::Loaded);
    // Neither the new save nor the load after it may touch the damaged file that was set aside.
    EXPECT_EQ(readAll(folder / "o.unreadable-1"), junk);
}

TEST_F(SaveFileTest, OversizedFileIsMovedAsideUnread) {
    // One byte over the limit is the smallest size that must be turned away.
    writeRaw(Bytes(tumbleseat::kMaxSaveFileBytes + 1, 0));
    auto loaded = SaveFile(savePath()).load();
    EXPECT_EQ(loaded.status, SaveFile::LoadStatus::Unreadable);
    EXPECT_EQ(loaded.movedTo, folder / "o.unreadable-1");
}

// A file that could not be read at all is still the player's progress: it stays, and no save
// of this run replaces it.
TEST_F(SaveFileTest, FileThatCannotBeReadIsLeftAndSavesAreHeldBack) {
    // A directory at the save path exists but cannot be read as a file. Unlike removed
    // permissions, this also fails when the tests run as root.
    fs::create_directory(savePath());
    SaveFile file(savePath());
    auto loaded = file.load();
    EXPECT_EQ(loaded.status, SaveFile::LoadStatus::Unavailable);
    EXPECT_TRUE(loaded.movedTo.empty());
    EXPECT_TRUE(file.savesHeldBack());
    // The same SaveFile object is used on purpose: its failed load is what makes it refuse this
    // save.
    const auto refused = file.save(distinctRecord(), SaveCause::Quit);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.message().find("held back"), std::string::npos) << refused.message();
    EXPECT_TRUE(fs::is_directory(savePath()));
    // Later loads of the run do not try again: the run keeps its defaults.
    EXPECT_EQ(file.load().status, SaveFile::LoadStatus::Unavailable);
}

// Writing a log or a screenshot to any of these would destroy progress.
TEST_F(SaveFileTest, ClaimsTheSaveFileAndItsCompanionsOnly) {
    SaveFile file(savePath());
    ASSERT_TRUE(file.save(distinctRecord(), SaveCause::Quit));
    // The folder has to exist for the path sub/../o below to lead back to the save file.
    fs::create_directory(folder / "sub");
    fs::create_hard_link(savePath(), folder / "hardlink");
    fs::create_symlink(savePath(), folder / "symlink");
    // The first four paths reach the save file itself by different spellings or links. The last
    // two do not exist on disk, so they must be recognised by name.
    for (const fs::path& p :
         {savePath(), folder / "sub" / ".." / "o", folder / "hardlink", folder / "symlink",
          folder / "o.unreadable-3", folder / ".o.tmp-abc123"})
        EXPECT_TRUE(file.claims(p)) << p;
    // A file called o in another folder and a name that merely begins with o must stay free for
    // other uses.
    for (const fs::path& p :
         {folder / "log.jsonl", folder / "sub" / "o", folder / "oo", folder / "shot.png"})
        EXPECT_FALSE(file.claims(p)) << p;
}

TEST_F(SaveFileTest, FailedSaveKeepsThePreviousRecord) {
    ASSERT_TRUE(SaveFile(savePath()).save(distinctRecord(), SaveCause::Quit));
    // The injected fault makes the Rename step fail, so the save must report an error and leave
    // the old file in place.
    SaveFile failing(savePath(), engine::AtomicFile(
                                     engine::AtomicFile::Fault{engine::AtomicFile::Step::Rename}));
    EXPECT_FALSE(failing.save(tumbleseat::PlayerRecord{}, SaveCause::Quit).ok());
    // Reads through a new SaveFile, so the result comes from the disk and not from the failing
    // object.
    EXPECT_EQ(*SaveFile(savePath()).load().record, distinctRecord());
}

}  // namespace
}  // namespace tumbleseat::test
