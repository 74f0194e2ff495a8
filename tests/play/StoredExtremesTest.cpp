// Every whole number the save file stores, at either end of its range, through one landing in
// every mode: the game plays on with whatever a damaged or edited file holds, with no overflow
// on the way (the sanitizer build stops at the first).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "bottle/GateSensor.h"
#include "bottle/TargetManager.h"
#include "game/save/PlayerRecord.h"
#include "game/save/SaveFile.h"
#include "kick/KickModeManager.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

// A stored whole number set to the bottom (false) or the top (true) of its type.
struct StoredInt {
    const char* name;
    void (*setEnd)(PlayerRecord&, bool top);
};

template <auto Field>
void setEnd(PlayerRecord& r, bool top) {
    using T = std::remove_reference_t<decltype(r.*Field)>;
    r.*Field = top ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

const StoredInt kStoredInts[] = {
    {"bestScore", setEnd<&PlayerRecord::bestScore>},
    {"bestScoreStairs", setEnd<&PlayerRecord::bestScoreStairs>},
    {"bestScoreBounce", setEnd<&PlayerRecord::bestScoreBounce>},
    {"bestScoreBottle", setEnd<&PlayerRecord::bestScoreBottle>},
    {"bestScoreKick", setEnd<&PlayerRecord::bestScoreKick>},
    {"watchColors", setEnd<&PlayerRecord::watchColors>},
    {"watchBanners", setEnd<&PlayerRecord::watchBanners>},
    {"watchFullScreens", setEnd<&PlayerRecord::watchFullScreens>},
    {"rated", setEnd<&PlayerRecord::rated>},
    {"lastUnlockedChair", setEnd<&PlayerRecord::lastUnlockedChair>},
    {"extraAttempts", setEnd<&PlayerRecord::extraAttempts>},
    {"viewedPromotedGames", setEnd<&PlayerRecord::viewedPromotedGames>},
    {"lastUnlockedChairColor", setEnd<&PlayerRecord::lastUnlockedChairColor>},
    {"freeCoinsStartTicks", setEnd<&PlayerRecord::freeCoinsStartTicks>},
};

struct Case {
    StoredInt stored;
    bool top;
    int mode;
};

std::vector<Case> allCases() {
    std::vector<Case> out;
    for (const StoredInt& s : kStoredInts)
        for (bool top : {false, true})
            for (int mode : {kStack, kStairs, kBounce, kBottle, kKick})
                out.push_back({s, top, mode});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const kModes[] = {"Stack", "Stairs", "Bounce", "Bottle", "Kick"};
    const Case& c = info.param;
    return std::string(c.stored.name) + (c.top ? "Max" : "Min") + "In" + kModes[c.mode];
}

class StoredExtremes : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        PlayerRecord r;
        r.soundOn = true;
        r.understoodKickWarning = true;
        c.stored.setEnd(r, c.top);
        ASSERT_TRUE(save.save(r, SaveCause::Quit).ok());
        g = std::make_unique<GameFixture>(1, &save);
    }

    // The mode's button, then frames until the switch is over.
    void enterMode(int mode) {
        main& m = g->game();
        switch (mode) {
            case kStairs:
                m.stairsButton();
                break;
            case kBounce:
                m.bounceButton();
                break;
            case kBottle:
                m.bottleModeButton();
                break;
            case kKick:
                m.ShowKickMode();
                break;
            default:
                break;
        }
        for (int i = 0; i < 600 && !m.allowModeChange; ++i) g->frames(1);
        g->frames(60);
        ASSERT_EQ(m.mode, mode);
    }

    // One landing of the mode, through the steps its own judgement takes.
    void land(int mode) {
        main& m = g->game();
        InputControl& in = g->input();
        const int before = m.currentScore;
        switch (mode) {
            case kStack:
                ASSERT_EQ(g->play("hold 0.1"), 0);
                in.setChairContact();  // what the chair's contact trigger calls at the sensor
                g->frames(int(in.timeOut * 60) + 2);
                break;
            case kStairs:
                // Comes to rest well above the stair.
                ASSERT_EQ(g->play("hold 0.1"), 0);
                in.chair->setPosition(in.stair->position() + engine::Vec3(0, 1.5f, 0));
                in.chair->getComponent<engine::RigidBody>()->setKinematic(true);
                g->frames(4 * 60);
                break;
            case kBounce:
                // Comes to rest upright, low enough to stand on the target.
                ASSERT_EQ(g->play("hold 0.1"), 0);
                in.chair->getComponent<engine::RigidBody>()->setKinematic(true);
                in.chair->setPositionAndRotation({0, 1.34f, in.chair->position().z},
                                                 in.projectileChairRotation);
                g->frames(4 * 60);
                break;
            case kBottle: {
                GateSensor& gate = *m.gateSensorRef;
                ASSERT_EQ(g->play("hold 0.1"), 0);
                gate.dabbingChair->setKinematic(false);
                auto* target = g->world().findComponent<TargetManager>();
                target->onTriggerEnter(
                    *gate.dabbingChair->object().find("Seat")->getComponent<engine::Collider>());
                g->frames(2);
                break;
            }
            case kKick: {
                ASSERT_EQ(g->play("hold 0.05"), 0);  // the press that starts the kick run
                KickModeManager& kick = *KickModeManager::find(g->world());
                // What the next platform's sensor does when the chair has landed on it.
                kick.incrementScore();
                m.resetAttemptsLeft();
                kick.setSprint();
                g->frames(60);
                break;
            }
            default:
                break;
        }
        EXPECT_GT(m.currentScore, before) << "the landing scored";
    }

    engine::test::TempFolder folder{"ts-extremes"};
    SaveFile save{folder.path() / SaveFile::kFileName};
    std::unique_ptr<GameFixture> g;
};

TEST_P(StoredExtremes, OneLandingAndTheRunsEndPlayOn) {
    const Case& c = GetParam();
    enterMode(c.mode);
    land(c.mode);
    main& m = g->game();
    EXPECT_GT(m.attemptsLeft, 0);
    EXPECT_EQ(m.state, kInRun);

    // And the end of that run, and the menu again.
    m.runGameOver();
    EXPECT_EQ(m.state, kGameOver);
    m.restartGame();
    g->frames(60);
    EXPECT_EQ(m.state, kIdle);
}

INSTANTIATE_TEST_SUITE_P(Sweep, StoredExtremes, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace tumbleseat::test
