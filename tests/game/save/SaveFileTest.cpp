#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "SaveTestData.h"
#include "game/save/PlayerRecordCodec.h"
#include "game/save/SaveFile.h"

namespace {

using save_test::Bytes;
using tumbleseat::SaveFile;
namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "ts-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        folder = templ;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path savePath() const { return folder / SaveFile::kFileName; }
    void writeRaw(const Bytes& b) const {
        std::ofstream(savePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    static Bytes readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
};

TEST_F(SaveFileTest, MissingFileIsAFirstStart) {
    auto loaded = SaveFile(savePath()).load();
    EXPECT_EQ(loaded.status, SaveFile::LoadStatus::Missing);
    EXPECT_FALSE(loaded.record.has_value());
}

TEST_F(SaveFileTest, SaveThenLoadGivesBackTheRecord) {
    SaveFile file(savePath());
    ASSERT_TRUE(file.save(save_test::distinctRecord()));
    auto loaded = file.load();
    ASSERT_EQ(loaded.status, SaveFile::LoadStatus::Loaded) << loaded.message;
    EXPECT_EQ(*loaded.record, save_test::distinctRecord());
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

    ASSERT_TRUE(file.save(tumbleseat::PlayerRecord{}));
    EXPECT_EQ(file.load().status, SaveFile::LoadStatus::Loaded);
    EXPECT_EQ(readAll(folder / "o.unreadable-1"), junk);
}

TEST_F(SaveFileTest, OversizedFileIsMovedAsideUnread) {
    writeRaw(Bytes(tumbleseat::kMaxSaveFileBytes + 1, 0));
    auto loaded = SaveFile(savePath()).load();
    EXPECT_EQ(loaded.status, SaveFile::LoadStatus::Unreadable);
    EXPECT_EQ(loaded.movedTo, folder / "o.unreadable-1");
}

// A file that could not be read at all is still the player's progress: it stays, and no save
// of this run replaces it.
TEST_F(SaveFileTest, FileThatCannotBeReadIsLeftAndSavesAreHeldBack) {
    fs::create_directory(savePath());
    SaveFile file(savePath());
    auto loaded = file.load();
    EXPECT_EQ(loaded.status, SaveFile::LoadStatus::Unavailable);
    EXPECT_TRUE(loaded.movedTo.empty());
    EXPECT_TRUE(file.savesHeldBack());
    const auto refused = file.save(save_test::distinctRecord());
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.message().find("held back"), std::string::npos) << refused.message();
    EXPECT_TRUE(fs::is_directory(savePath()));
    // Later loads of the run do not try again: the run keeps its defaults.
    EXPECT_EQ(file.load().status, SaveFile::LoadStatus::Unavailable);
}

// Writing a log or a screenshot to any of these would destroy progress.
TEST_F(SaveFileTest, ClaimsTheSaveFileAndItsCompanionsOnly) {
    SaveFile file(savePath());
    ASSERT_TRUE(file.save(save_test::distinctRecord()));
    fs::create_directory(folder / "sub");
    fs::create_hard_link(savePath(), folder / "hardlink");
    fs::create_symlink(savePath(), folder / "symlink");
    for (const fs::path& p :
         {savePath(), folder / "sub" / ".." / "o", folder / "hardlink", folder / "symlink",
          folder / "o.unreadable-3", folder / ".o.tmp-abc123"})
        EXPECT_TRUE(file.claims(p)) << p;
    for (const fs::path& p :
         {folder / "log.jsonl", folder / "sub" / "o", folder / "oo", folder / "shot.png"})
        EXPECT_FALSE(file.claims(p)) << p;
}

TEST_F(SaveFileTest, FailedSaveKeepsThePreviousRecord) {
    ASSERT_TRUE(SaveFile(savePath()).save(save_test::distinctRecord()));
    SaveFile failing(savePath(), engine::AtomicFile(
                                     engine::AtomicFile::Fault{engine::AtomicFile::Step::Rename}));
    EXPECT_FALSE(failing.save(tumbleseat::PlayerRecord{}).ok());
    EXPECT_EQ(*SaveFile(savePath()).load().record, save_test::distinctRecord());
}

}  // namespace
