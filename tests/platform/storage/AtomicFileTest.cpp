/*
 * Checks that replacing a file through AtomicFile leaves either the old content or the new,
 * including when a step fails. The fixture saves kOld as "o"; tests then write kNew, often with a
 * Fault that makes one Step fail, and compare the status, the bytes and the names left in the
 * folder. The rename is the turning point: a failure before it keeps the old file, a failure after
 * it leaves the new one in place. Further tests cover the read statuses, moving a file aside, and
 * files that are not regular.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/AtomicFile.h"
#include "support/TempFolder.h"

namespace engine::test {
namespace {

using engine::AtomicFile;
using engine::ReadStatus;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The two contents differ in length (6 and 8 bytes) and hold a zero byte, so leftovers of the
// longer one or handling as text would show in a comparison.
const Bytes kOld{'o', 'l', 'd', 0, 1, 2};
const Bytes kNew{'n', 'e', 'w', 0, 0xFF, 7, 8, 9};

// A folder holding a previous save "o" with kOld.
class AtomicFileTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so each test can rely on "o" holding kOld.
    void SetUp() override { ASSERT_TRUE(AtomicFile().write(target(), kOld)); }
    fs::path target() const { return tmp.path() / "o"; }
    TempFolder tmp;
};

TEST_F(AtomicFileTest, WriteThenReadRoundTripsAndReplaces) {
    EXPECT_EQ(AtomicFile::readFile(target(), 1024).bytes, kOld);
    ASSERT_TRUE(AtomicFile().write(target(), kNew));
    auto read = AtomicFile::readFile(target(), 1024);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.bytes, kNew);
    EXPECT_EQ(tmp.fileNames(), (std::vector<std::string>{"o"}));  // no temporary left behind

    // An empty file is a valid save: it reads as Ok with no bytes, which is different from
    // Missing.
    ASSERT_TRUE(AtomicFile().write(target(), Bytes{}));
    read = AtomicFile::readFile(target(), 1024);
    EXPECT_EQ(read.status, ReadStatus::Ok);
    EXPECT_TRUE(read.bytes.empty());
}

// The parameter is the step at which the write is made to fail.
class AtomicFileFault : public AtomicFileTest,
                        public ::testing::WithParamInterface<AtomicFile::Step> {};

TEST_P(AtomicFileFault, FailureBeforeTheRenameKeepsTheOldFileAndRemovesTheTemporary) {
    auto status = AtomicFile(AtomicFile::Fault{GetParam()}).write(target(), kNew);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("'"), std::string::npos) << "message should name the file";
    EXPECT_EQ(readBytes(target()), kOld);
    EXPECT_EQ(tmp.fileNames(), (std::vector<std::string>{"o"}));
}

// SyncFolder is left out because it comes after the rename, where the old file is already gone.
// The next test covers it.
INSTANTIATE_TEST_SUITE_P(Steps, AtomicFileFault,
                         ::testing::Values(AtomicFile::Step::CreateTemp,
                                           AtomicFile::Step::WriteTemp, AtomicFile::Step::SyncTemp,
                                           AtomicFile::Step::Rename));

TEST_F(AtomicFileTest, FolderSyncFailureIsReportedAfterTheNewContentIsInPlace) {
    // A failed status therefore does not prove that the old file is still there: the rename has
    // happened, and only the sync of the folder is in doubt.
    auto status = AtomicFile(AtomicFile::Fault{AtomicFile::Step::SyncFolder}).write(target(), kNew);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(readBytes(target()), kNew);
}

// No fault is injected here. The system itself refuses to rename a file over a directory, so the
// clean-up runs after a real error.
TEST_F(AtomicFileTest, RealRenameFailureOverADirectoryLeavesItAndNoTemporary) {
    const fs::path dirTarget = tmp.path() / "d";
    fs::create_directory(dirTarget);
    writeBytes(dirTarget / "inside", kOld);
    auto status = AtomicFile().write(dirTarget, kNew);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(fs::is_directory(dirTarget));
    EXPECT_EQ(readBytes(dirTarget / "inside"), kOld);
    EXPECT_EQ(tmp.fileNames(), (std::vector<std::string>{"d", "o"}));
}

TEST_F(AtomicFileTest, WriteIntoAMissingFolderFails) {
    // The write does not create missing parent folders.
    EXPECT_FALSE(AtomicFile().write(tmp.path() / "nowhere" / "o", kNew).ok());
}

TEST_F(AtomicFileTest, InterruptedSaveLeavesOldFileAndAStrayTheNextSaveClears) {
    // A power cut after the temporary is complete but before the rename.
    auto status = AtomicFile(AtomicFile::Fault{AtomicFile::Step::Rename, /*crash=*/true})
                      .write(target(), kNew);
    EXPECT_FALSE(status.ok());

    auto names = tmp.fileNames();
    // Exactly the save and one stray are expected. The stray's name is not known beforehand, so it
    // is found by taking "o" out of the list.
    ASSERT_EQ(names.size(), 2u);
    std::erase(names, "o");
    const std::string stray = names.front();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The prefix depends on the target, which ties a stray to its own save.
    EXPECT_EQ(stray.rfind(AtomicFile::tempPrefix(target()), 0), 0u) << stray;
    // The simulated crash comes at the rename, so the temporary already holds all of kNew.
    EXPECT_EQ(readBytes(tmp.path() / stray), kNew);

    // The save is still the old file; the stray does not stand in for it.
    auto read = AtomicFile::readFile(target(), 1024);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.bytes, kOld);

    ASSERT_TRUE(AtomicFile().write(target(), kNew));
    EXPECT_EQ(tmp.fileNames(), (std::vector<std::string>{"o"}));
    EXPECT_EQ(readBytes(target()), kNew);
}

TEST_F(AtomicFileTest, InterruptedFirstSaveLeavesNoSave) {
    const fs::path fresh = tmp.path() / "first";
    // The crash comes before the rename, so the target name has never existed and reads as
    // Missing, not as an empty save.
    AtomicFile(AtomicFile::Fault{AtomicFile::Step::SyncTemp, true}).write(fresh, kNew);
    EXPECT_EQ(AtomicFile::readFile(fresh, 1024).status, ReadStatus::Missing);
}

TEST_F(AtomicFileTest, ReadHonoursTheSizeCapAndKinds) {
    // The cap is inclusive: the 6 bytes of kOld pass with a cap of 6 and are TooLarge with 5, in
    // which case no partial content is returned.
    EXPECT_EQ(AtomicFile::readFile(target(), kOld.size()).status, ReadStatus::Ok);
    auto big = AtomicFile::readFile(target(), kOld.size() - 1);
    EXPECT_EQ(big.status, ReadStatus::TooLarge);
    EXPECT_TRUE(big.bytes.empty());
    EXPECT_EQ(AtomicFile::readFile(tmp.path() / "absent", 10).status, ReadStatus::Missing);
    // A folder exists but is no file, so it is Failed rather than Missing.
    EXPECT_EQ(AtomicFile::readFile(tmp.path(), 10).status, ReadStatus::Failed);
}

TEST_F(AtomicFileTest, MoveAsideTakesTheFirstFreeNameAndNeverOverwrites) {
    auto first = AtomicFile::moveAside(target());
    ASSERT_TRUE(first.status) << first.status.message();
    EXPECT_EQ(first.movedTo, tmp.path() / "o.unreadable-1");
    EXPECT_FALSE(fs::exists(target()));

    // The first move took "o" away, so it is made again with other content to tell the two moved
    // files apart.
    writeBytes(target(), kNew);
    auto second = AtomicFile::moveAside(target());
    ASSERT_TRUE(second.status);
    EXPECT_EQ(second.movedTo, tmp.path() / "o.unreadable-2");
    EXPECT_EQ(readBytes(tmp.path() / "o.unreadable-1"), kOld);
    EXPECT_EQ(readBytes(tmp.path() / "o.unreadable-2"), kNew);

    // A gap is reused, but only where nothing is.
    fs::remove(tmp.path() / "o.unreadable-1");
    // With -1 free and -2 taken, the search starts again from 1 and picks the gap instead of going
    // on to -3.
    writeBytes(target(), Bytes{42});
    EXPECT_EQ(AtomicFile::moveAside(target()).movedTo, tmp.path() / "o.unreadable-1");
    EXPECT_EQ(readBytes(tmp.path() / "o.unreadable-2"), kNew);

    EXPECT_FALSE(AtomicFile::moveAside(target()).status.ok());  // nothing left to move
}

// A FIFO (or any file that is not a regular file) is refused by its type; opening it must not
// wait for a writer that never comes.
TEST_F(AtomicFileTest, FifoIsRefusedWithoutWaiting) {
    const fs::path fifo = tmp.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto read = AtomicFile::readFile(fifo, 1024);
    EXPECT_EQ(read.status, ReadStatus::Failed);
    EXPECT_NE(read.message.find("not a regular file"), std::string::npos) << read.message;
    // A device that yields bytes without end is also Failed, not TooLarge.
    EXPECT_EQ(AtomicFile::readFile("/dev/zero", 1024).status, ReadStatus::Failed);
}

// One way for a read to fail: the step that fails and the errno it fails with. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct ReadFaultCase {
    const char* name;
    AtomicFile::Step step;
    int error;
};

class AtomicFileReadFault : public AtomicFileTest,
                            public ::testing::WithParamInterface<ReadFaultCase> {};

// Every way a read can fail is `Failed`, never `Missing` (which would mean a first start) nor
// `TooLarge` (which would let the caller treat the file as not a save), and names the error.
TEST_P(AtomicFileReadFault, IsAFailureNamingTheError) {
    const ReadFaultCase c = GetParam();
    // The fault belongs to an AtomicFile object, so this goes through the member read rather than
    // the static readFile. The false means no simulated crash.
    const auto read = AtomicFile(AtomicFile::Fault{c.step, false, c.error}).read(target(), 1024);
    EXPECT_EQ(read.status, ReadStatus::Failed);
    EXPECT_TRUE(read.bytes.empty());
    // The expected text comes from strerror, so the check does not depend on the system's wording.
    EXPECT_NE(read.message.find(std::strerror(c.error)), std::string::npos) << read.message;
    // The file is left as it was.
    EXPECT_EQ(readBytes(target()), kOld);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AtomicFileReadFault,
    ::testing::Values(ReadFaultCase{"OpenIoError", AtomicFile::Step::Open, EIO},
                      ReadFaultCase{"OpenNoPermission", AtomicFile::Step::Open, EACCES},
                      ReadFaultCase{"OpenTooManyFiles", AtomicFile::Step::Open, EMFILE},
                      ReadFaultCase{"OpenOutOfMemory", AtomicFile::Step::Open, ENOMEM},
                      ReadFaultCase{"StatFails", AtomicFile::Step::Stat, EIO},
                      ReadFaultCase{"ReadIoError", AtomicFile::Step::Read, EIO}),
    [](const auto& info) { return std::string(info.param.name); });

// A write fault does not touch reads, and a read fault does not touch writes.
TEST_F(AtomicFileTest, ReadAndWriteFaultsStayApart) {
    // Each object carries a fault for the opposite operation, which has to succeed regardless.
    EXPECT_TRUE(AtomicFile(AtomicFile::Fault{AtomicFile::Step::Read}).write(target(), kNew));
    EXPECT_TRUE(AtomicFile(AtomicFile::Fault{AtomicFile::Step::Rename}).read(target(), 64).ok());
}

}  // namespace
}  // namespace engine::test
