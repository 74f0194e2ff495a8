/*
 * Checks how the list of font folders is put together and how a font file is searched for below
 * them. The folder test reads a fixed map in place of the process environment, so the machine's
 * own HOME has no effect. The file tests build a small tree under the temporary folder, made
 * before each test and removed after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "gl/FontLocator.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
    // The lambda owns the map, so the pointers it returns last as long as the lambda does. An
    // absent name gives null, as getenv does.
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

class TempTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs out of each other's folders.
        root_ = fs::temp_directory_path() /
                ("ts_fonts_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    void touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "font";
    }
    fs::path root_;
};

TEST(FontSearchFolders, UserFoldersComeFirstAndFollowTheEnvironment) {
    const auto withXdg = fontSearchFolders(fakeEnv({{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}}));
    ASSERT_EQ(withXdg.size(), 4u);
    EXPECT_EQ(withXdg[0], fs::path("/x/fonts"));
    EXPECT_EQ(withXdg[1], fs::path("/h/.fonts"));
    EXPECT_EQ(withXdg[2], fs::path("/usr/local/share/fonts"));
    EXPECT_EQ(withXdg[3], fs::path("/usr/share/fonts"));

    const auto homeOnly = fontSearchFolders(fakeEnv({{"HOME", "/h"}}));
    EXPECT_EQ(homeOnly[0], fs::path("/h/.local/share/fonts"));

    const auto nothing = fontSearchFolders(fakeEnv({}));
    EXPECT_EQ(nothing.size(), 2u) << "no user folders without HOME";
}

TEST_F(TempTree, FindsNestedFileAndPrefersEarlierFolders) {
    touch(root_ / "a/deep/er/DejaVuSans-Bold.ttf");
    touch(root_ / "b/DejaVuSans-Bold.ttf");
    touch(root_ / "b/DejaVuSans.ttf");
    // The missing first folder must not end the search, and folder order beats depth: the file
    // three levels down in "a" wins over the one directly in "b".
    const auto found =
        findFontFile("DejaVuSans-Bold.ttf", {root_ / "missing", root_ / "a", root_ / "b"});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, root_ / "a/deep/er/DejaVuSans-Bold.ttf");
    EXPECT_EQ(findFontFile("DejaVuSans-Bold.ttf", {root_ / "b"}), root_ / "b/DejaVuSans-Bold.ttf");
}

TEST_F(TempTree, MissingFontOrFoldersGiveNothing) {
    touch(root_ / "a/DejaVuSans.ttf");
    fs::create_directories(root_ / "a/DejaVuSans-Bold.ttf.d");  // a folder is not a font
    EXPECT_FALSE(findFontFile("DejaVuSans-Bold.ttf", {root_ / "a", root_ / "none"}).has_value());
    EXPECT_FALSE(findFontFile("DejaVuSans-Bold.ttf", {}).has_value());
}

}  // namespace
}  // namespace engine::test
