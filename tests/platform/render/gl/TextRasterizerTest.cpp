/*
 * Checks text drawn to bitmaps with the installed interface font: colour and padding, stacked
 * lines, scaling, repeatability across sizes, and open files. The fixture finds the font and makes
 * a new rasterizer for each test, and a test body runs only when both succeeded. Sizes in pixels
 * depend on the font, so the tests compare bitmaps with each other or use loose lower limits.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GlTestContext.h"
#include "gl/FontLocator.h"
#include "gl/TextRasterizer.h"
#include "support/FileLimits.h"

namespace engine::test {
namespace {

class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto font = findFontFile(
            kInterfaceFontFile, fontSearchFolders([](const char* n) { return std::getenv(n); }));
        if (!font) {
            // On CI a missing font is a failure, since a skip would let the whole suite pass
            // without drawing anything. Both macros return from SetUp, and the test body is then
            // not run.
            if (test::inCi())
                FAIL() << kInterfaceFontFile << " not found: install fonts-dejavu-core";
            GTEST_SKIP() << "no interface font installed";
        }
        text_ = TextRasterizer::create(font->string());
        ASSERT_NE(text_, nullptr);
    }
    std::unique_ptr<TextRasterizer> text_;
};

TEST_F(TextRasterizerTest, GlyphsAreWhiteCoverageInsideTransparentPadding) {
    const TextBitmap b = text_->render("Score 12", 32, TextAlign::Left, 5);
    ASSERT_EQ(b.image.channels, 4);
    // The padding of 5 is added on both sides, hence 10 in each direction.
    EXPECT_EQ(b.image.width, b.textWidth + 10);
    EXPECT_EQ(b.image.height, b.textHeight + 10);
    EXPECT_GT(b.textWidth, 60);
    int covered = 0;
    for (int y = 0; y < b.image.height; ++y) {
        for (int x = 0; x < b.image.width; ++x) {
            const std::uint8_t* p = b.image.at(x, y);
            const bool padding =
                x < 5 || y < 5 || x >= b.image.width - 5 || y >= b.image.height - 5;
            if (padding) {
                ASSERT_EQ(p[3], 0) << x << "," << y;
            }
            // Colour is checked only where a pixel is more than half covered; fainter edge pixels
            // are left out.
            if (p[3] > 128) {
                ++covered;
                // A channel swap from ARGB would put alpha or zero into the colour bytes.
                ASSERT_EQ(p[0], 255);
                ASSERT_EQ(p[1], 255);
                ASSERT_EQ(p[2], 255);
            }
        }
    }
    // A blank bitmap would pass every check in the loop, so enough solid pixels must have been
    // seen.
    EXPECT_GT(covered, 200);
}

TEST_F(TextRasterizerTest, LineBreaksStackLinesAndSizeScales) {
    const TextBitmap one = text_->render("BEST", 32, TextAlign::Centre, 0);
    const TextBitmap two = text_->render("BEST\nBEST", 32, TextAlign::Centre, 0);
    const TextBitmap big = text_->render("BEST", 64, TextAlign::Centre, 0);
    EXPECT_NEAR(two.textWidth, one.textWidth, 2);
    // Integer arithmetic for 1.8 times, leaving room below an exact doubling: a height of 37 gives
    // 37 * 18 / 10 = 66, so two lines must be at least 67 high.
    EXPECT_GT(two.textHeight, one.textHeight * 18 / 10);
    EXPECT_GT(big.textWidth, one.textWidth * 18 / 10);
    // Empty text gives an empty image, not a bitmap made of padding alone.
    EXPECT_TRUE(text_->render("", 32, TextAlign::Left, 4).image.empty());
    EXPECT_FALSE(text_->render("é★♪", 32, TextAlign::Left, 0).image.empty()) << "UTF-8";
}

// The one face changes size between texts: a size drawn after others is the size drawn first.
TEST_F(TextRasterizerTest, ASizeLooksTheSameWhateverSizesCameBefore) {
    const TextBitmap first = text_->render("Score 128", 48, TextAlign::Centre, 2);
    // One size below 48 and one above it, so a size left over from either would change the second
    // drawing.
    text_->render("x", 20, TextAlign::Left, 0);
    text_->render("Best 9", 90, TextAlign::Right, 0);
    const TextBitmap again = text_->render("Score 128", 48, TextAlign::Centre, 2);
    EXPECT_EQ(again.textWidth, first.textWidth);
    EXPECT_EQ(again.textHeight, first.textHeight);
    EXPECT_EQ(again.image.pixels, first.image.pixels);
}

// Every size drawn comes from the bytes read at start: no font file stays open, so a
// program the game starts inherits none, however many sizes were drawn.
TEST_F(TextRasterizerTest, TheCacheHoldsNoFontFileOpen) {
    for (int size = 8; size < 108; ++size) text_->render("Aa", size, TextAlign::Left, 0);
    std::size_t fontFiles = 0;
    std::error_code ec;
    // On Linux this folder holds one symbolic link per open descriptor of the process, and the
    // link's target names the open file.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const auto target = std::filesystem::read_symlink(entry.path(), ec);
        if (target.extension() == ".ttf") ++fontFiles;
    }
    EXPECT_EQ(fontFiles, 0u);
}

}  // namespace
}  // namespace engine::test
