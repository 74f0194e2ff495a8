// The files the game writes on request, wherever they point: regular files replaced whole,
// FIFOs written only while someone reads them, nothing inherited by a started program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/storage/OutputFile.h"
#include "support/TempFolder.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(OutputStream, AFifoIsWrittenOnlyWhileSomeoneReadsIt) {
    TempFolder dir;
    const fs::path fifo = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    EXPECT_EQ(openOutputStream(fifo, error), nullptr);
    EXPECT_NE(error.find("no reader"), std::string::npos) << error;
    EXPECT_FALSE(writeOutputFile(fifo, bytesOf("picture")));

    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::FILE* out = openOutputStream(fifo, error);
    ASSERT_NE(out, nullptr) << error;
    std::fputs("line\n", out);
    ASSERT_EQ(std::fclose(out), 0);
    ASSERT_TRUE(writeOutputFile(fifo, bytesOf("picture")));
    char buf[64] = {};
    EXPECT_EQ(std::string(buf, std::size_t(::read(reader, buf, sizeof buf))), "line\npicture");
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo)) << "written in place, never renamed over";
}

TEST(OutputStream, IsClosedOnExec) {
    TempFolder dir;
    std::string error;
    std::FILE* out = openOutputStream(dir.path() / "log.jsonl", error);
    ASSERT_NE(out, nullptr) << error;
    EXPECT_NE(::fcntl(::fileno(out), F_GETFD) & FD_CLOEXEC, 0);
    std::fclose(out);
}

// A regular file is replaced by a rename (a hard link to the old one keeps the old bytes), a
// symbolic link is followed, a device is written in place and its errors are reported.
TEST(OutputFile, ARegularFileIsReplacedWholeThroughItsLink) {
    TempFolder dir;
    const fs::path file = dir.path() / "shot.png", witness = dir.path() / "witness";
    writeBytes(file, bytesOf("old"));
    fs::create_hard_link(file, witness);
    ASSERT_TRUE(writeOutputFile(file, bytesOf("new")));
    EXPECT_EQ(readBytes(file), bytesOf("new"));
    EXPECT_EQ(readBytes(witness), bytesOf("old"));

    const fs::path link = dir.path() / "link.png";
    fs::create_symlink(file, link);
    ASSERT_TRUE(writeOutputFile(link, bytesOf("newer")));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(file), bytesOf("newer"));

    const StorageStatus full = writeOutputFile("/dev/full", bytesOf("anything"));
    EXPECT_FALSE(full);
    EXPECT_NE(full.message().find("write"), std::string::npos) << full.message();
    EXPECT_FALSE(writeOutputFile(dir.path(), bytesOf("a folder")));
}

// Prepared before the work that makes the bytes: a target that cannot take them fails then,
// a file is made only by the write, and a FIFO's reader is held until the bytes come.
TEST(PreparedOutput, ATargetThatCannotTakeTheBytesFailsBeforeTheWork) {
    TempFolder dir;
    const fs::path fifo = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const PreparedOutput unread(fifo);
    EXPECT_NE(unread.status().message().find("no reader"), std::string::npos)
        << unread.status().message();
    PreparedOutput nowhere(dir.path() / "missing" / "shot.png");
    EXPECT_NE(nowhere.status().message().find("No such file"), std::string::npos)
        << nowhere.status().message();
    EXPECT_FALSE(nowhere.write(bytesOf("picture")));

    PreparedOutput file(dir.path() / "shot.png");
    ASSERT_TRUE(file.status()) << file.status().message();
    EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"pipe"}) << "made before the write";
    ASSERT_TRUE(file.write(bytesOf("picture")));
    EXPECT_EQ(readBytes(dir.path() / "shot.png"), bytesOf("picture"));
}

TEST(PreparedOutput, AFifosReaderGetsTheBytesWrittenLater) {
    TempFolder dir;
    const fs::path fifo = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    PreparedOutput out(fifo);
    ASSERT_TRUE(out.status()) << out.status().message();
    ASSERT_TRUE(out.write(bytesOf("picture")));
    char buf[64] = {};
    EXPECT_EQ(std::string(buf, std::size_t(::read(reader, buf, sizeof buf))), "picture");
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
}  // namespace engine::test
