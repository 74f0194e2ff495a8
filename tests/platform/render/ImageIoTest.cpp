// Pictures written to files: every write is checked, and a picture stands under its name only
// once it is complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "support/FileLimits.h"
#include "support/TempFolder.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A picture that does not compress to nothing: PNG bytes well beyond a few kilobytes.
Image noise(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * std::size_t(height) * 3);
    std::uint32_t x = 12345;
    for (auto& p : image.pixels) {
        x = x * 1664525u + 1013904223u;
        p = std::uint8_t(x >> 24);
    }
    return image;
}

TEST(SavePng, AWriteThatFailsIsReportedAndLeavesTheOldPictureWhole) {
    EXPECT_FALSE(savePng("/dev/full", noise(16, 16)));

    test::TempFolder dir;
    const fs::path png = dir.path() / "shot.png";
    ASSERT_TRUE(savePng(png.string(), noise(8, 8)));
    const auto before = test::readBytes(png);
    {
        const test::FileSizeLimit fullDisk(16 * 1024);
        EXPECT_FALSE(savePng(png.string(), noise(200, 200)));
    }
    EXPECT_EQ(test::readBytes(png), before);
    EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"shot.png"}) << "no temporary left";
}

TEST(SavePng, TheMessageQuotesThePath) {
    test::TempFolder dir;
    const fs::path png = dir.path() / "no\x1b[31mfolder" / "shot.png";
    ::testing::internal::CaptureStderr();
    const StorageStatus written = savePng(png.string(), noise(4, 4));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_NE(err.find("no\\x1b[31mfolder"), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    EXPECT_EQ(written.message().find('\x1b'), std::string::npos) << written.message();
}

}  // namespace
}  // namespace engine::test
