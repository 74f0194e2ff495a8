// The executable as a player runs it twice: a stack run to a game over with a score of 4, then
// a second launch over the same data folder that finds the best score and the coins; and the
// save dump of the file that the runs left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgressFixture.h"

#ifndef TUMBLESEAT_EXE
#error "TUMBLESEAT_EXE must name the tumbleseat executable"
#endif
#ifndef PROGRESS_TEST_SCRIPTS
#error "PROGRESS_TEST_SCRIPTS must name the folder of this test's scripts"
#endif

namespace tumbleseat::test {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Runs the executable with `args`; standard output only (its messages go to the test's log).
ProgramRun runGame(const std::string& args) {
    const std::string command = quoted(TUMBLESEAT_EXE) + " " + args;
    ProgramRun r;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string script(const char* name) {
    return quoted(std::string(PROGRESS_TEST_SCRIPTS) + "/" + name);
}

// The stored member names of the player record, in file order.
const std::vector<std::string> kStoredNames = {
    "O928628", "O739671", "O924624", "O924626", "O749654", "O983162",          "O592741", "O473829",
    "O386275", "O691643", "O582956", "O495814", "O582645", "O729547",          "O857463", "O814736",
    "O392483", "O728518", "O847205", "O485921", "O938643", "savedPromotedGame"};

TEST(ExecutableProgress, ASecondLaunchRemembersTheFirstRunsBestScoreAndCoins) {
    SaveFolder data;
    const std::string dataDir = quoted(data.path().string());
    const ProgramRun first =
        runGame("--headless --script " + script("play_to_four.txt") + " --data-dir " + dataDir);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("\"event\":\"gameOver\""), std::string::npos) << first.out;
    ASSERT_TRUE(fs::exists(data.saveFile()));

    const ProgramRun second =
        runGame("--headless --script " + script("expect_progress.txt") + " --data-dir " + dataDir);
    EXPECT_EQ(second.exitCode, 0) << second.out;

    const ProgramRun dump = runGame("--dump-save " + quoted(data.saveFile().string()));
    ASSERT_EQ(dump.exitCode, 0) << dump.out;
    const nlohmann::json members = nlohmann::json::parse(dump.out, nullptr, false);
    ASSERT_TRUE(members.is_array()) << dump.out;
    std::vector<std::string> names;
    std::map<std::string, nlohmann::json> values;
    for (const auto& m : members) {
        names.push_back(m.value("member", ""));
        values[m.value("member", "")] = m.value("value", nlohmann::json());
    }
    EXPECT_EQ(names, kStoredNames);
    EXPECT_EQ(values["O928628"], 4);     // stack best score
    EXPECT_EQ(values["O857463"], 1.0);   // two coins, stored negated
    EXPECT_EQ(values["O847205"], true);  // sound on
    EXPECT_TRUE(values["savedPromotedGame"].is_null());
    EXPECT_GT(values["O729547"].get<std::int64_t>(), 0);  // the countdown's start
}

TEST(ExecutableProgress, DumpOfAnUnreadableFileFails) {
    SaveFolder data;
    writeBytes(data.saveFile(), {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'});
    const ProgramRun dump =
        runGame("--dump-save " + quoted(data.saveFile().string()) + " 2>/dev/null");
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_EQ(dump.out, "");
    // A dump only reads: the file stays where it was, unmoved.
    EXPECT_EQ(data.fileNames(), std::vector<std::string>{"o"});
}

TEST(ExecutableProgress, DumpOfAMissingFileFails) {
    SaveFolder data;
    const ProgramRun dump =
        runGame("--dump-save " + quoted(data.saveFile().string()) + " 2>/dev/null");
    EXPECT_EQ(dump.exitCode, 1);
}

}  // namespace
}  // namespace tumbleseat::test
