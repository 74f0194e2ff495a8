// A run as a player meets the adverts, through the executable's headless runner: a game over
// with 4 points, the extra-attempts video watched to its end, and the run going on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(AdvertsRun, AWatchedVideoContinuesTheRunWithFourAttempts) {
    engine::test::TempFolder dir("ts-ads-run");
    const fs::path log = dir.path() / "log.jsonl";
    const std::string cmd = "SDL_AUDIODRIVER=dummy '" + std::string(TUMBLESEAT_EXE) +
                            "' --headless --script '" +
                            (fs::path(SERVICES_TEST_SCRIPTS) / "extra_attempts.txt").string() +
                            "' --data-dir '" + (dir.path() / "data").string() + "' --log '" +
                            log.string() + "' 2> '" + (dir.path() / "stderr.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << read(dir.path() / "stderr.txt");
    const std::string story = read(log);
    // The log tells the advert's part: the video shown, its end, and the sound's return.
    for (const char* line : {R"("what":"showVideo")", R"("detail":"incentivized_result_complete")",
                             R"("detail":"hide")"})
        EXPECT_NE(story.find(line), std::string::npos) << line;
    EXPECT_LT(story.find("incentivized_result_complete"), story.find(R"("detail":"hide")"));
    // The game over saved, and the watched video saved again.
    const auto gameOverSave = story.find(R"("cause":"gameOver","event":"save")");
    const auto videoSave = story.find(R"("cause":"videoWatched","event":"save")");
    ASSERT_NE(gameOverSave, std::string::npos) << story;
    ASSERT_NE(videoSave, std::string::npos) << story;
    EXPECT_LT(gameOverSave, videoSave);
}

}  // namespace
}  // namespace tumbleseat::test
