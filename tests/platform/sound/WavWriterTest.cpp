/*
 * Writes clips with writeWav into a folder of this process and checks the files byte by byte. Each
 * file is read back whole, then small decoders pick four-character tags and little-endian numbers
 * at fixed offsets, the samples following a 44-byte header. The decoders index without a bounds
 * check, so the tests assert the file's size before using them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sound/ClipSynth.h"
#include "platform/sound/WavWriter.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

class WavWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests within one process reuse the same name, so TearDown has to empty it between them.
        dir_ = fs::temp_directory_path() / ("ts-sound-wav-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A file that cannot be opened gives an empty vector, which the size assertions then catch.
    static std::vector<unsigned char> read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
        // The top byte is widened to unsigned before its shift, since 0x80 or more shifted by 24
        // does not fit a signed int. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
    }
    static std::uint16_t u16(const std::vector<unsigned char>& b, std::size_t at) {
        return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
    }
    static std::string tag(const std::vector<unsigned char>& b, std::size_t at) {
        return std::string(b.begin() + at, b.begin() + at + 4);
    }

    fs::path dir_;
};

TEST_F(WavWriterTest, WritesACanonicalPcmHeaderAndLittleEndianSamples) {
    // Two channels make these four samples two frames. 0x1234 would show swapped bytes, and the
    // negative values cover the sign bit.
    const auto clip = AudioClip::fromInt16("pair", 2, {1, -2, 0x1234, -32768});
    const fs::path path = dir_ / "pair.wav";
    ASSERT_TRUE(writeWav(*clip, path));
    const auto b = read(path);
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(tag(b, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field themselves: 52 - 8 = 44 here.
    EXPECT_EQ(u32(b, 4), b.size() - 8);
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(u32(b, 16), 16u);
    EXPECT_EQ(u16(b, 20), 1u);  // PCM
    EXPECT_EQ(u16(b, 22), 2u);
    EXPECT_EQ(u32(b, 24), 44100u);
    // Bytes per second: 2 channels of 2 bytes make 4 bytes a frame.
    EXPECT_EQ(u32(b, 28), 44100u * 4);
    EXPECT_EQ(u16(b, 32), 4u);
    EXPECT_EQ(u16(b, 34), 16u);
    EXPECT_EQ(tag(b, 36), "data");
    EXPECT_EQ(u32(b, 40), 8u);
    // The second sample, two bytes past the header. It is stored as 0xFFFE and turns back into -2
    // through the signed cast.
    EXPECT_EQ(static_cast<std::int16_t>(u16(b, 46)), -2);
    EXPECT_EQ(u16(b, 48), 0x1234u);
    EXPECT_EQ(static_cast<std::int16_t>(u16(b, 50)), -32768);
}

TEST_F(WavWriterTest, WritesEverySynthesisedClipWithMatchingSizes) {
    const ClipSet set = ClipSynth().makeAll();
    for (const AudioClipPtr& clip : {set.coin, set.point, set.kick, set.thrown, set.unlock,
                                     set.freeCoins, set.catapult, set.music}) {
        const fs::path path = dir_ / (clip->name() + ".wav");
        ASSERT_TRUE(writeWav(*clip, path)) << clip->name();
        const auto b = read(path);
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip->frameCount()) *
                                        static_cast<std::uint32_t>(clip->channels()) * 2;
        ASSERT_EQ(b.size(), 44u + dataBytes) << clip->name();
        EXPECT_EQ(u16(b, 22), clip->channels());
        EXPECT_EQ(u32(b, 40), dataBytes);
    }
}

TEST_F(WavWriterTest, ReportsAPathThatCannotBeWritten) {
    const auto clip = AudioClip::fromInt16("x", 1, {0});
    // The folder "missing" is not created first, so the writer has to report failure rather than
    // make it.
    EXPECT_FALSE(writeWav(*clip, dir_ / "missing" / "x.wav"));
}

}  // namespace
}  // namespace engine::test
