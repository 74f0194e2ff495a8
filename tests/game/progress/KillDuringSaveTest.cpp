// The game killed, again and again, while it saves many times a second: whatever instant the
// kill hits, the save file left behind is a whole player record (the old one or the new one),
// and stray temporaries never pile up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "game/save/PlayerRecordCodec.h"
#include "support/ProgressFixture.h"

namespace tumbleseat::test {
namespace {

namespace fs = std::filesystem;

// Throws, leaves the run by the menu button (which saves) and reloads, over and over: a save
// every few dozen frames.
std::string saveLoop(int rounds) {
    std::string s;
    for (int i = 0; i < rounds; ++i) s += "hold 0\ntap Canvas/RestartButton\nwait 0.6\n";
    return s;
}

pid_t startGame(const fs::path& script, const fs::path& data, const fs::path& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string s = script.string(), d = data.string(), l = log.string();
        ::execl(TUMBLESEAT_EXE, TUMBLESEAT_EXE, "--headless", "--script", s.c_str(), "--data-dir",
                d.c_str(), "--log", l.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Kills the game `kills` times over one data folder, each at a random instant of its saving,
// and checks what every kill leaves behind.
void killWhileSaving(const fs::path& folder, int kills, unsigned seed) {
    const fs::path script = folder / "loop.txt";
    std::ofstream(script) << saveLoop(1000);
    const fs::path data = folder / "data";
    const fs::path log = folder / "log.jsonl";

    // A first run to its end leaves a save file, so that every kill meets one.
    {
        const fs::path once = folder / "once.txt";
        std::ofstream(once) << saveLoop(1);
        const pid_t pid = startGame(once, data, log);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const fs::path save = data / SaveFile::kFileName;
    ASSERT_TRUE(fs::exists(save));

    std::mt19937 chance(seed);
    std::uniform_int_distribution<int> delayMs(0, 120);
    for (int kill = 0; kill < kills; ++kill) {
        // Once the run has saved for the first time it saves about every 50 ms; the kill comes
        // at a random instant within the next two of those saves. Waiting for the first save,
        // rather than for a fixed time, keeps the kills on saving games on a loaded machine.
        const auto before = fs::last_write_time(save);
        const pid_t pid = startGame(script, data, log);
        ASSERT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (fs::last_write_time(save) == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(chance)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill " << kill;

        ASSERT_TRUE(fs::exists(save)) << "after kill " << kill;
        EXPECT_NE(fs::last_write_time(save), before) << "run " << kill << " never saved";
        const PlayerRecordDecodeResult decoded = decodePlayerRecord(readBytes(save));
        ASSERT_TRUE(decoded.ok()) << "after kill " << kill << ": " << decoded.error;
        // At most the one temporary a kill can leave; the next save removes it.
        int others = 0;
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().filename() != SaveFile::kFileName) ++others;
        EXPECT_LE(others, 1) << "after kill " << kill;
        EXPECT_FALSE(fs::exists(data / "o.unreadable-1")) << "a kill left a file the game refused";
    }
}

// Forty kills in eight lanes, each lane a case of its own on a data folder of its own, so that
// ctest runs them side by side (the game's start-up is most of each kill's time).
class KillDuringSave : public ::testing::TestWithParam<unsigned> {};

TEST_P(KillDuringSave, EveryFileLeftBehindIsReadable) {
    constexpr int kKillsPerLane = 5;
    SaveFolder folder;
    killWhileSaving(folder.path(), kKillsPerLane, 18u + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Lanes, KillDuringSave, ::testing::Range(0u, 8u));

}  // namespace
}  // namespace tumbleseat::test
