// The executable's headless runner as a shell or CI calls it: the script decides the exit
// code (0 done, 1 a failed expect, 2 a script error), and the event log ends with it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

namespace fs = std::filesystem;

class Executable : public ::testing::Test {
protected:
    // Runs `tumbleseat --headless` on a script with its own data folder; the exit code.
    int run(const fs::path& script) {
        const std::string cmd = "SDL_AUDIODRIVER=dummy '" + std::string(TUMBLESEAT_EXE) +
                                "' --headless --script '" + script.string() + "' --data-dir '" +
                                (dir.path() / "data").string() + "' --log '" + log().string() +
                                "' 2> '" + (dir.path() / "stderr.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int runText(const std::string& text) {
        const fs::path script = dir.path() / "script.txt";
        std::ofstream(script) << text;
        return run(script);
    }
    fs::path log() const { return dir.path() / "log.jsonl"; }
    std::string read(const fs::path& p) const {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string lastLogLine() const {
        std::ifstream in(log());
        std::string line, last;
        while (std::getline(in, line))
            if (!line.empty()) last = line;
        return last;
    }

    TempFolder dir{"ts-app"};
};

TEST_F(Executable, TheRoadOfAStackThrowPasses) {
    EXPECT_EQ(run(fs::path(APP_TEST_SCRIPTS) / "stack_road.txt"), 0)
        << read(dir.path() / "stderr.txt");
    EXPECT_NE(lastLogLine().find("\"exitCode\":0"), std::string::npos) << lastLogLine();
    EXPECT_NE(read(log()).find("\"event\":\"gameOver\""), std::string::npos);
    // The game over was saved.
    EXPECT_TRUE(fs::exists(dir.path() / "data" / "o"));
}

// Without a script the runner plays its own short story: landings, a game over, the menu.
TEST_F(Executable, TheDefaultScriptTellsARunToItsEnd) {
    const std::string cmd = "SDL_AUDIODRIVER=dummy '" + std::string(TUMBLESEAT_EXE) +
                            "' --headless --data-dir '" + (dir.path() / "data").string() +
                            "' --log '" + log().string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << read(log());
    const std::string story = read(log());
    // Two landings before the game over, then the menu again.
    EXPECT_NE(story.find("\"currentScore\":2,\"event\":\"gameOver\""), std::string::npos) << story;
    EXPECT_NE(lastLogLine().find("\"exitCode\":0"), std::string::npos) << lastLogLine();
}

TEST_F(Executable, AFailedExpectEndsTheRunWithOne) {
    EXPECT_EQ(runText("expect main.state == 0\nexpect main.state == 1\nframes 5\n"), 1);
    EXPECT_NE(read(dir.path() / "stderr.txt").find("line 2"), std::string::npos);
    EXPECT_NE(read(log()).find("\"event\":\"expectFailed\""), std::string::npos);
    EXPECT_NE(lastLogLine().find("\"exitCode\":1"), std::string::npos) << lastLogLine();
}

TEST_F(Executable, AnUntilThatTimesOutEndsTheRunWithOne) {
    EXPECT_EQ(runText("until main.state == 2 timeout 0.5\n"), 1);
    EXPECT_NE(read(log()).find("\"event\":\"untilTimedOut\""), std::string::npos);
}

TEST_F(Executable, AScriptErrorEndsTheRunWithTwo) {
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"frames 1\njump 3\n", "line 2"},  // an unknown command: refused before the run
        {"expect main.noSuchField == 1\n", "noSuchField"},  // found while running
        {"tap Canvas/NoSuchButton\n", "NoSuchButton"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runText(c.script), 2) << c.script;
        EXPECT_NE(read(dir.path() / "stderr.txt").find(c.says), std::string::npos)
            << read(dir.path() / "stderr.txt");
    }
}

TEST_F(Executable, AMissingScriptIsAnError) {
    EXPECT_EQ(run(dir.path() / "no-such-script.txt"), 2);
}

// A frozen local clock set to an instant stays there while frames pass, and moves only when
// the script moves it; `list` tells a script the children it can tap and where they are.
TEST_F(Executable, AFrozenClockHoldsItsInstantAndListShowsChildren) {
    EXPECT_EQ(runText("clock freeze\n"
                      "clock =2026-12-24T00:00:00\n"
                      "wait 2\n"
                      "expect Time.localTicks == 639336672000000000 within 0\n"
                      "clock -60\n"
                      "expect Time.localTicks == 639336671400000000 within 0\n"
                      "timescale 0.5\n"
                      "frames 6\n"
                      "expect Time.time == 2.05 within 1e-9\n"
                      "list Canvas\n"),
              0)
        << read(dir.path() / "stderr.txt");
    const std::string log = read(this->log());
    EXPECT_NE(log.find("\"event\":\"list\""), std::string::npos);
    EXPECT_NE(log.find("\"name\":\"PlayArea\""), std::string::npos);
    EXPECT_NE(log.find("\"rect\":[0.0,0.0,1.0,1.0]"), std::string::npos);
    // Listing what is not there is a script error naming its line.
    EXPECT_EQ(runText("frames 1\nlist Canvas/NoSuchChild\n"), 2);
    EXPECT_NE(read(dir.path() / "stderr.txt").find("line 2"), std::string::npos);
}

// Animation triggers fired and states entered are in the log, with the object they are on.
TEST_F(Executable, TheLogTellsAnimationTriggersAndStates) {
    EXPECT_EQ(runText("frames 2\n"), 0) << read(dir.path() / "stderr.txt");
    const std::string log = read(this->log());
    EXPECT_NE(log.find("\"event\":\"animation\",\"frame\":1,\"object\":\"Canvas/Tutorial\","
                       "\"time\":0.017,\"trigger\":\"stack\""),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\"object\":\"Canvas/Tutorial\",\"state\":\"Stack\""), std::string::npos)
        << log;
}

// Each save is in the log on the frame it happens, with its cause: a game over saves, the sound
// switch does not, and the save at exit is not mistaken for either (it comes after the log's
// end).
TEST_F(Executable, TheLogTellsWhenTheGameSaves) {
    EXPECT_EQ(runText("frames 2\nkey sound\nframes 2\nprint main.state\n"
                      "hold 0\nuntil InputControl.touchAllowed == true timeout 5\n"
                      "hold 0\nuntil InputControl.touchAllowed == true timeout 5\n"
                      "hold 0\nuntil main.state == 2 timeout 5\n"),
              0)
        << read(dir.path() / "stderr.txt");
    const std::string log = read(this->log());
    const auto firstSave = log.find("\"event\":\"save\"");
    ASSERT_NE(firstSave, std::string::npos) << log;
    // Nothing saved before play began: the sound switch came and went first.
    EXPECT_GT(firstSave, log.find("\"event\":\"print\""));
    EXPECT_EQ(log.find("\"event\":\"save\"", firstSave + 1), std::string::npos) << log;
    const auto gameOver = log.find("\"event\":\"gameOver\"");
    ASSERT_NE(gameOver, std::string::npos);
    auto frameAt = [&](std::size_t at) {
        const auto f = log.find("\"frame\":", at);
        return log.substr(f, log.find(',', f) - f);
    };
    EXPECT_EQ(frameAt(firstSave), frameAt(gameOver));
    const auto lineStart = log.rfind('\n', firstSave) + 1;
    const std::string saveLine = log.substr(lineStart, log.find('\n', firstSave) - lineStart);
    EXPECT_NE(saveLine.find("\"cause\":\"gameOver\""), std::string::npos) << saveLine;
    EXPECT_NE(saveLine.find("\"state\":1"), std::string::npos) << saveLine;
    EXPECT_NE(saveLine.find("\"written\":true"), std::string::npos) << saveLine;
    EXPECT_NE(lastLogLine().find("\"event\":\"end\""), std::string::npos) << lastLogLine();
}

// Each sound started is in the log with the controller's slot it plays and its source: the
// music, which fills no slot, then a point's slot 1 on the chair input's source while the sound
// is on, and no one-shot once it is off.
TEST_F(Executable, TheLogTellsEverySoundWithItsSlotAndSource) {
    const std::string landing =
        "hold 0.66\nuntil InputControl.touchAllowed == true timeout 5\n"
        "expect main.currentScore == 1\n";
    ASSERT_EQ(runText("frames 1\n" + landing), 0) << read(dir.path() / "stderr.txt");
    std::vector<nlohmann::json> sounds;
    std::ifstream in(log());
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["event"] == "sound") sounds.push_back(event);
    }
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds.front()["clip"], "music");
    EXPECT_TRUE(sounds.front()["slot"].is_null());
    EXPECT_FALSE(sounds.front()["oneShot"].get<bool>());
    const nlohmann::json& point = sounds.back();
    EXPECT_EQ(point["slot"], 1) << point.dump();
    EXPECT_TRUE(point["oneShot"].get<bool>());
    EXPECT_EQ(point["source"], "Canvas/PlayArea") << point.dump();

    ASSERT_EQ(runText("frames 1\nkey sound\n" + landing), 0) << read(dir.path() / "stderr.txt");
    EXPECT_EQ(read(log()).find("\"oneShot\":true"), std::string::npos) << "the sound is off";
}

}  // namespace
}  // namespace tumbleseat::test
