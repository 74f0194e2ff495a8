// The desktop share sheet: "share" writes the picture and the text into the data folder's
// "Shared" folder and fills the clipboard; a share without a picture writes only the text.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "platform/services/DesktopShareSheet.h"
#include "support/FileLimits.h"
#include "support/TempFolder.h"

namespace engine::test {
namespace {

using engine::DesktopShareSheet;

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ShareSheet, ShareWritesThePictureAndTextAndFillsTheClipboard) {
    engine::test::TempFolder folder;
    std::string clipboard;
    DesktopShareSheet sheet(folder.path(), [&clipboard](const std::string& t) {
        clipboard = t;
        return true;
    });
    sheet.setStamp([] { return std::string("stamp"); });
    int shown = 0;
    sheet.setView([&shown](const DesktopShareSheet::Request&) { ++shown; });

    const std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', 1, 2, 3};
    sheet.share("Tumbleseat - Stack mode: 4", png);
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(sheet.pending());

    const DesktopShareSheet::Outcome first = sheet.confirm();
    ASSERT_TRUE(first.ok) << first.where;
    EXPECT_EQ(std::filesystem::path(first.where), folder.path() / "Shared");
    EXPECT_EQ(readAll(first.textFile), "Tumbleseat - Stack mode: 4");
    EXPECT_EQ(readAll(first.imageFile), std::string(png.begin(), png.end()));
    EXPECT_TRUE(first.onClipboard);
    EXPECT_EQ(clipboard, "Tumbleseat - Stack mode: 4");
    EXPECT_FALSE(sheet.pending());

    // A second share in the same second gets files of its own; without a picture, no PNG.
    sheet.share("again", {});
    const DesktopShareSheet::Outcome second = sheet.confirm();
    ASSERT_TRUE(second.ok);
    EXPECT_NE(second.textFile, first.textFile);
    EXPECT_TRUE(second.imageFile.empty());
    std::set<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder.path() / "Shared"))
        files.insert(e.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"Tumbleseat stamp.png", "Tumbleseat stamp.txt",
                                            "Tumbleseat stamp (2).txt"}));
}

// A system with a share of its own (a browser) gets the confirmed request whole, and the
// sheet writes nothing and touches no clipboard.
TEST(ShareSheet, AHandOffDeliversTheRequestInsteadOfTheFiles) {
    engine::test::TempFolder folder;
    bool clipboardUsed = false;
    DesktopShareSheet sheet(folder.path(), [&clipboardUsed](const std::string&) {
        clipboardUsed = true;
        return true;
    });
    std::vector<DesktopShareSheet::Request> handed;
    sheet.setHandOff([&handed](const DesktopShareSheet::Request& r) {
        handed.push_back(r);
        DesktopShareSheet::Outcome out;
        out.ok = true;
        out.message = "Sent to the share sheet.";
        return out;
    });
    const std::vector<unsigned char> png = {0x89, 'P', 'N', 'G'};
    sheet.share("Tumbleseat - Kick mode: 3", png);
    const DesktopShareSheet::Outcome out = sheet.confirm();
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.message, "Sent to the share sheet.");
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].text, "Tumbleseat - Kick mode: 3");
    EXPECT_EQ(handed[0].png, png);
    EXPECT_FALSE(sheet.pending());
    EXPECT_FALSE(clipboardUsed);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Shared"));
}

TEST(ShareSheet, WithoutADataFolderOrAfterAClosedSheetNothingIsWritten) {
    DesktopShareSheet nowhere;
    nowhere.share("text", {1});
    const DesktopShareSheet::Outcome out = nowhere.confirm();
    EXPECT_FALSE(out.ok);
    EXPECT_FALSE(out.where.empty());

    engine::test::TempFolder folder;
    DesktopShareSheet sheet(folder.path());
    sheet.share("text", {1});
    sheet.dismiss();
    EXPECT_FALSE(sheet.confirm().ok);
    EXPECT_TRUE(folder.fileNames().empty());
}

// The picture goes first and the text last: on a disk too full for the picture no lone text
// stands, and a text that cannot be written takes its picture with it.
TEST(ShareSheet, AShareIsWrittenWholeOrNotAtAll) {
    engine::test::TempFolder folder;
    DesktopShareSheet sheet(folder.path());
    sheet.setStamp([] { return std::string("stamp"); });
    const std::vector<unsigned char> big(64 * 1024, 0x42), small(16, 0x42);
    for (const auto& [text, png] :
         {std::pair{std::string("short"), big}, std::pair{std::string(64 * 1024, 't'), small}}) {
        sheet.share(text, png);
        DesktopShareSheet::Outcome out;
        {
            const engine::test::FileSizeLimit fullDisk(32 * 1024);
            out = sheet.confirm();
        }
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "Shared"))
            << "text of " << text.size() << " bytes, picture of " << png.size();
    }
}

// A share killed half way leaves a hidden temporary; the next share sweeps old ones away and
// leaves young ones, which may be another game's share being written.
TEST(ShareSheet, StaleTemporariesOfAnyShareAreSwept) {
    engine::test::TempFolder folder;
    const std::filesystem::path shared = folder.path() / "Shared";
    std::filesystem::create_directories(shared);
    const std::filesystem::path old = shared / ".Tumbleseat 2020-01-01 00-00-00.png.tmp-a1b2c3";
    const std::filesystem::path young = shared / ".Tumbleseat 2026-12-24 10-00-00.txt.tmp-d4e5f6";
    const std::filesystem::path other = shared / ".notes.tmp-123456";
    for (const auto& p : {old, young, other}) std::ofstream(p) << "half";
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(old, anHourAgo);
    std::filesystem::last_write_time(other, anHourAgo);

    DesktopShareSheet sheet(folder.path());
    sheet.share("text", {1, 2, 3});
    ASSERT_TRUE(sheet.confirm().ok);
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(young));
    EXPECT_TRUE(std::filesystem::exists(other));
}

}  // namespace
}  // namespace engine::test
