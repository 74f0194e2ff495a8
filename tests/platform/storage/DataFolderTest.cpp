/*
 * Checks how DataFolder chooses the folder for saved data, creates it, and turns plain names into
 * paths inside it. A fake environment stands in for the process's variables, so results do not
 * depend on the machine. The parameterised cases give resolve an optional explicit folder and a
 * set of variables, then compare the chosen path; the remaining tests cover refusals, relative
 * paths and the names that file accepts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/storage/DataFolder.h"
#include "support/TempFolder.h"

namespace engine::test {
namespace {

using engine::DataFolder;
namespace fs = std::filesystem;

// An environment made of a map, so each case controls every variable the resolver reads.
DataFolder::Environment fakeEnv(std::map<std::string, std::string> vars) {
    // The returned pointer refers to a string in the map that the function object owns, so it is
    // valid only while that object lives. An unset variable gives null, while one set to "" gives
    // an empty string.
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

// One row of the precedence table: what is offered to resolve and which folder should win.
struct ResolveCase {
    const char* label;
    bool useExplicit;
    std::map<std::string, std::string> vars;  // values relative to the temp folder when "@/..."
    const char* expected;                     // relative to the temp folder

    // Makes failure messages show the label instead of a dump of the struct.
    friend void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.label; }
};

class DataFolderResolve : public ::testing::TestWithParam<ResolveCase> {};

// "@" in a value stands for the test's temp folder.
std::string expand(const std::string& value, const fs::path& root) {
    // Only a leading "@" is replaced: "@/env" becomes the root followed by "/env", while "rel/xdg"
    // stays relative.
    return value.rfind("@", 0) == 0 ? root.string() + value.substr(1) : value;
}

TEST_P(DataFolderResolve, PicksTheFolderByPrecedenceAndCreatesIt) {
    const ResolveCase& c = GetParam();
    TempFolder tmp;
    std::map<std::string, std::string> vars;
    // The temp folder's name is known only at run time, so the table's values are completed here.
    for (const auto& [k, v] : c.vars) vars[k] = expand(v, tmp.path());
    std::optional<fs::path> explicitFolder;
    if (c.useExplicit) explicitFolder = tmp.path() / "explicit";

    auto folder = DataFolder::resolve(explicitFolder, fakeEnv(vars));
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->path(), tmp.path() / c.expected);
    // The temp folder starts out empty, so a directory at this path was made by resolve.
    EXPECT_TRUE(fs::is_directory(folder->path()));
}

// The rows step down the precedence: explicit folder, the game's own variable, XDG_DATA_HOME, then
// HOME. The first two are used as given, while the others get subfolders appended. The game's
// variable set to "" counts as unset, and a relative XDG_DATA_HOME is passed over in favour of
// HOME.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderResolve,
    ::testing::Values(
        ResolveCase{
            "ExplicitBeatsEverything",
            true,
            {{"TUMBLESEAT_DATA_DIR", "@/env"}, {"XDG_DATA_HOME", "@/xdg"}, {"HOME", "@/home"}},
            "explicit"},
        ResolveCase{"EnvVarBeatsXdg",
                    false,
                    {{"TUMBLESEAT_DATA_DIR", "@/env/deep"}, {"XDG_DATA_HOME", "@/xdg"}},
                    "env/deep"},
        ResolveCase{"XdgDataHome",
                    false,
                    {{"TUMBLESEAT_DATA_DIR", ""}, {"XDG_DATA_HOME", "@/xdg"}, {"HOME", "@/home"}},
                    "xdg/Tumbleseat/Tumbleseat"},
        ResolveCase{"HomeWhenNoXdg",
                    false,
                    {{"HOME", "@/home"}},
                    "home/.local/share/Tumbleseat/Tumbleseat"},
        ResolveCase{"RelativeXdgIsIgnored",
                    false,
                    {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", "@/home"}},
                    "home/.local/share/Tumbleseat/Tumbleseat"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DataFolder, RefusesWhenNoAbsoluteBaseExists) {
    // No variables at all, then only a relative HOME: with no absolute base, nothing is chosen.
    EXPECT_FALSE(DataFolder::resolve(std::nullopt, fakeEnv({})).has_value());
    EXPECT_FALSE(
        DataFolder::resolve(std::nullopt, fakeEnv({{"HOME", "relative/home"}})).has_value());
}

TEST(DataFolder, RelativeExplicitFolderIsPinnedToTheWorkingDirectoryAtResolve) {
    TempFolder tmp;
    const fs::path before = fs::current_path();
    fs::current_path(tmp.path());
    auto folder = DataFolder::resolve(fs::path("saves/here"), fakeEnv({}));
    // The working directory belongs to the whole process. It is restored before the assertions, so
    // a failing one cannot leave later tests inside a folder about to be removed.
    fs::current_path(before);
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(folder->path().is_absolute());
    // The working directory may be reported with symbolic links resolved, so the expected path is
    // made canonical too.
    EXPECT_EQ(folder->path(), fs::canonical(tmp.path()) / "saves/here");
}

TEST(DataFolder, FailsWhenThePathIsAFile) {
    TempFolder tmp;
    // The temporary stream closes at the end of this statement, so the file exists before resolve
    // runs.
    std::ofstream(tmp.path() / "taken") << "x";
    EXPECT_FALSE(DataFolder::resolve(tmp.path() / "taken", fakeEnv({})).has_value());
}

TEST(DataFolder, FileAcceptsOnlyPlainNames) {
    TempFolder tmp;
    auto folder = DataFolder::resolve(tmp.path(), fakeEnv({}));
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->file("o"), tmp.path() / "o");
    EXPECT_EQ(folder->file("o.unreadable-1"), tmp.path() / "o.unreadable-1");
    EXPECT_EQ(folder->file("a..b"), tmp.path() / "a..b");
    // Refused are the empty name, the two dot names, anything with a slash or backslash, and an
    // embedded zero byte. The last needs its length of 3 spelled out, or the view would end at
    // "o".
    for (std::string_view bad :
         {std::string_view(""), std::string_view("."), std::string_view(".."),
          std::string_view("a/b"), std::string_view("../o"), std::string_view("/etc/passwd"),
          std::string_view("a\\b"), std::string_view("o\0x", 3)}) {
        // The message gives the length, since a name may be empty or hold a zero byte.
        EXPECT_FALSE(folder->file(bad).has_value())
            << "accepted a name of " << bad.size() << " bytes";
    }
}

}  // namespace
}  // namespace engine::test
