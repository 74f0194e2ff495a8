// The desktop share sheet: "share" writes the picture and the text into the data folder's
// "Shared" folder and fills the clipboard; a share without a picture writes only the text.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/TempFolder.h"
#include "platform/services/DesktopShareSheet.h"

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

}  // namespace
