// Every save names what caused it, and the moments that must not save do not: the game driven
// as a player drives it, with the save file's listener writing down each save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/save/SaveFile.h"
#include "platform/core/World.h"
#include "support/GameFixture.h"
#include "support/ProgressFixture.h"

namespace tumbleseat::test {
namespace {

class SaveCauses {
public:
    SaveCauses() {
        save.onSave([this](SaveCause cause, bool written) {
            causes.push_back(std::string(saveCauseName(cause)) + (written ? "" : " (not written)"));
        });
    }

    SaveFolder folder;
    SaveFile save{folder.saveFile()};
    std::vector<std::string> causes;
};

struct Moment {
    const char* name;
    std::string script;
    std::vector<std::string> saves;
};
void PrintTo(const Moment& c, std::ostream* os) { *os << c.name; }

constexpr const char* kThreeMisses =
    "hold 0\nuntil InputControl.touchAllowed == true timeout 5\n"
    "hold 0\nuntil InputControl.touchAllowed == true timeout 5\n"
    "hold 0\nuntil main.state == 2 timeout 5\n";

class SavesOf : public SaveCauses, public ::testing::TestWithParam<Moment> {};

TEST_P(SavesOf, AMomentSavesOnceWithItsCauseOrNotAtAll) {
    GameFixture g(1, &save);
    ASSERT_EQ(g.play(GetParam().script), 0);
    EXPECT_EQ(causes, GetParam().saves);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, SavesOf,
    ::testing::Values(
        Moment{"GameOver", kThreeMisses, {"gameOver"}},
        // The menu button during a run saves before the scene is made again.
        Moment{"RestartScene",
               "hold 0\nuntil InputControl.touchAllowed == true timeout 5\n"
               "tap Canvas/RestartButton\nwait 1\n",
               {"restartScene"}},
        // Back to the menu from the game-over card keeps what the game over saved.
        Moment{"BackToTheMenu", std::string(kThreeMisses) + "key back\nwait 1\n", {"gameOver"}},
        Moment{"AskingToLeave", "key back\nwait 1\n", {}},
        Moment{"LeavingByTheBackKey", "key back\nkey back\n", {"leaving"}},
        Moment{"LeavingByYes", "key back\ntap Canvas/ExitPrompt/Yes\n", {"leaving"}},
        Moment{"UnlockTrackVideo",
               "until LocalAds.videoAvailable timeout 5\ntap Canvas/MainMenu/5\n"
               "tap Canvas/UnlockScreen/0/0\n"
               "until LocalAds.lastEvent == \"incentivized_result_complete\" timeout 7\n",
               {"videoWatched"}},
        // Collecting runs its animation first; the new countdown is what is saved.
        Moment{"FreeCoins",
               "clock +10800\nwait 1.1\ntap Canvas/MainMenu/2/0\nwait 2\n",
               {"freeCoins"}},
        Moment{"SoundSwitch", "key sound\nwait 1\nkey sound\nwait 1\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class SavesOfTheApplication : public SaveCauses, public ::testing::Test {};

TEST_F(SavesOfTheApplication, PauseAndQuitSaveResumeDoesNot) {
    GameFixture g(1, &save);
    g.world().notifyApplicationPause(true);
    g.world().notifyApplicationPause(false);
    g.world().notifyApplicationQuit();
    EXPECT_EQ(causes, (std::vector<std::string>{"paused", "quit"}));
}

// Saves held back (the save file is a FIFO, which is never read nor replaced) still tell their
// cause, as not written.
TEST_F(SavesOfTheApplication, AHeldBackSaveTellsItsCauseAsNotWritten) {
    ASSERT_EQ(::mkfifo(folder.saveFile().c_str(), 0600), 0);
    GameFixture g(1, &save);
    ASSERT_TRUE(save.savesHeldBack());
    ASSERT_EQ(g.play(kThreeMisses), 0);
    EXPECT_EQ(causes, std::vector<std::string>{"gameOver (not written)"});
    EXPECT_TRUE(std::filesystem::is_fifo(folder.saveFile()));
}

}  // namespace
}  // namespace tumbleseat::test
