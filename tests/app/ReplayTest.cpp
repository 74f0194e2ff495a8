// Exact replays: a run recorded with --record, headless or in the window, replays headless
// with the same event log, and recording the replay gives the same recording again.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

namespace fs = std::filesystem;

class Replay : public ::testing::Test {
protected:
    // Runs the executable in the test's folder; the exit code.
    int run(const std::string& args, bool window = false) {
        const std::string env =
            window ? "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " : "";
        const std::string cmd = "cd '" + dir.path().string() + "' && " + env +
                                "SDL_AUDIODRIVER=dummy '" + std::string(TUMBLESEAT_EXE) + "' " +
                                args + " 2>> stderr.txt";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir.path() / name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / name) << text;
    }

    TempFolder dir{"ts-replay"};
};

// A long run of random presses, drags, releases, taps, keys and frames of varying length.
std::string randomInput(unsigned seed, int steps) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1), nudge(-0.1, 0.1);
    std::ostringstream s;
    s << "frames 2\n";
    for (int i = 0; i < steps; ++i) {
        const double k = unit(rng);
        if (k < 0.3)
            s << "press " << unit(rng) << " " << unit(rng) << "\n";
        else if (k < 0.5)
            s << "drag " << nudge(rng) << " " << nudge(rng) << "\n";
        else if (k < 0.7)
            s << "release\n";
        else if (k < 0.73)
            s << "key sound\n";
        else if (k < 0.76)
            s << "key confirm\n";
        else if (k < 0.8)
            s << "step " << 0.005 + 0.03 * unit(rng) << " " << 1 + int(rng() % 5) << "\n";
        s << "frames " << 1 + rng() % 30 << "\n";
    }
    return s.str();
}

// Two long runs of different seeds, side by side rather than one twice as long.
class RandomReplay : public Replay, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomReplay, ALongRandomRunReplaysWithTheSameLog) {
    write("random.txt", randomInput(GetParam(), 300));
    ASSERT_EQ(run("--headless --seed 77 --script random.txt --data-dir a --log a.jsonl "
                  "--record run.txt"),
              0)
        << read("stderr.txt");
    // The replay takes its seed from the recording, not from the command line.
    ASSERT_EQ(run("--headless --seed 1 --script run.txt --data-dir b --log b.jsonl "
                  "--record again.txt"),
              0)
        << read("stderr.txt");
    const std::string original = read("a.jsonl");
    EXPECT_GT(std::count(original.begin(), original.end(), '\n'), 20) << original;
    EXPECT_NE(original.find("\"event\":\"score\""), std::string::npos);
    EXPECT_EQ(read("b.jsonl"), original);
    EXPECT_EQ(read("again.txt"), read("run.txt"));
    // Frames of other lengths than a sixtieth were kept as they were.
    EXPECT_NE(read("run.txt").find("\nstep 0."), std::string::npos);
    EXPECT_EQ(read("run.txt").rfind("# A recorded run", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomReplay, ::testing::Values(20261223u, 20261224u));

// What a tester sets outside the input (a body placed and pushed, an advert event of any text,
// a failing sign-in) is in the recording, so the replay takes the same course.
TEST_F(Replay, TheTestersSettingsAreRecordedAndReplayed) {
    write("tester.txt",
          "frames 2\nhold 0.3\nset InputControl.chair.position (0, 40, -30)\n"
          "set InputControl.chair.body.velocity (0.1, 0, 0)\n"
          "ads event \"an \\\"odd\\\" state #1\"\nsignin fails\nframes 40\n");
    ASSERT_EQ(run("--headless --script tester.txt --data-dir a --log a.jsonl --record run.txt"), 0)
        << read("stderr.txt");
    ASSERT_EQ(run("--headless --script run.txt --data-dir b --log b.jsonl --record again.txt"), 0)
        << read("stderr.txt");
    const std::string original = read("a.jsonl");
    EXPECT_NE(original.find(R"("detail":"an \"odd\" state #1")"), std::string::npos) << original;
    EXPECT_NE(original.find(R"("event":"signIn")"), std::string::npos);
    EXPECT_EQ(read("b.jsonl"), original);
    EXPECT_EQ(read("again.txt"), read("run.txt"));
}

// A tiny window in low quality: the software renderer's frame is most of the run's time, and
// neither the size nor the look changes what the run does, only the recorded screen size.
TEST_F(Replay, AWindowRunReplaysHeadless) {
    write("play.txt",
          "frames 5\nhold 0.66\nuntil InputControl.touchAllowed == true timeout 5\n"
          "press 0.5 0.5\nframes 20\ndrag 0.05 0\nframes 3\nrelease\nframes 120\n");
    ASSERT_EQ(run("--window 135x240 --quality low --script play.txt --exit-when-done "
                  "--data-dir a --log a.jsonl --record run.txt",
                  true),
              0)
        << read("stderr.txt");
    ASSERT_EQ(run("--headless --script run.txt --data-dir b --log b.jsonl"), 0)
        << read("stderr.txt");
    EXPECT_NE(read("run.txt").find("screen 135 240"), std::string::npos) << read("run.txt");
    EXPECT_EQ(read("b.jsonl"), read("a.jsonl"));
}

TEST_F(Replay, ARecordingThatWouldOverwriteTheLogOrTheScriptIsRefused) {
    write("s.txt", "frames 1\n");
    EXPECT_EQ(run("--headless --script s.txt --data-dir a --log same.txt --record same.txt"), 2);
    EXPECT_EQ(run("--headless --script s.txt --data-dir a --record s.txt"), 2);
    EXPECT_EQ(read("s.txt"), "frames 1\n");
    EXPECT_NE(read("stderr.txt").find("refusing the recording"), std::string::npos);
}

}  // namespace
}  // namespace tumbleseat::test
