// The script commands that reach what play alone cannot: objects placed and bodies given a
// velocity before the next physics step, vector components and enabled flags as operands,
// advert events as the SDK would send them, and a failing game-services sign-in.
#include <gtest/gtest.h>

#include "app/script/Expression.h"
#include "game/ScreenPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/ui/Text.h"
#include "scene/screens/LeaderboardScreen.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

TEST(SetCommand, PlacesAThrownChairAndGivesItAVelocityBeforeTheNextStep) {
    GameFixture g;
    // Half a second of flight from (0, 40, -30), high above everything, moving at 3 m/s along
    // x without a spin (the chair's origin is off its centre of mass): 25 steps of 0.02 s.
    ASSERT_EQ(g.play("hold 0.3\n"
                     "set InputControl.chair.position (0, 40, -30)\n"
                     "set InputControl.chair.rotation (0, 90, 0)\n"
                     "set InputControl.chair.body.angularVelocity (0, 0, 1.5)\n"
                     "expect InputControl.chair.body.angularVelocity == (0, 0, 1.5) within 1e-4\n"
                     "set InputControl.chair.body.angularVelocity (0, 0, 0)\n"
                     "set InputControl.chair.body.velocity (3, 0, 0)\n"
                     "expect InputControl.chair.position == (0, 40, -30) within 1e-4\n"
                     "expect InputControl.chair.rotation == (0, 90, 0) within 1e-3\n"
                     "frames 30"),
              0);
    const engine::GameObject& chair = *g.input().chair;
    const engine::Vec3 v = chair.getComponent<engine::RigidBody>()->velocity();
    EXPECT_NEAR(v.x, 3.0f, 1e-3);
    EXPECT_NEAR(v.y, -9.81f * 0.5f, 0.05f);
    EXPECT_NEAR(chair.position().x, 1.5f, 1e-3);
    EXPECT_NEAR(chair.position().y, 40.0f - 0.5f * 9.81f * 0.25f, 0.06f);
    EXPECT_NEAR(chair.position().z, -30.0f, 1e-3);
}

TEST(SetCommand, RefusesWhatTheEngineWouldNotDoAndSaysWhy) {
    GameFixture g;
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        // The chair hangs on the pivot until a press: kinematic.
        {"set InputControl.chair.body.velocity (0, 1, 0)", "kinematic"},
        {"set InputControl.chair.body.angularVelocity (1, 0, 0)", "kinematic"},
        {"set InputControl.bottleModeGroup/2.body.velocity (0, 1, 0)", "inactive"},
        {"set Canvas/MainMenu.body.velocity (0, 1, 0)", "has no body"},
        {"set main.currentScore.position (0, 1, 0)", "not an object"},
        {"set No Such Thing.position (0, 1, 0)", "No Such Thing"},
    };
    for (const auto& c : cases) {
        const engine::Vec3 before = g.input().chair->position();
        testing::internal::CaptureStderr();
        EXPECT_EQ(g.play(c.line), 2) << c.line;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.error), std::string::npos) << c.line << ": " << said;
        EXPECT_EQ(g.input().chair->position(), before);
    }
    // A kinematic body's object may be moved: the pivot's chair goes where it is put.
    ASSERT_EQ(g.play("set InputControl.chair.position (0, 2, -1)\n"
                     "expect InputControl.chair.position.y == 2 within 1e-5"),
              0);
}

TEST(Operands, ReadVectorComponentsAndEnabledFlags) {
    GameFixture g;
    const engine::Vec3 chair = g.input().chair->position();
    const struct {
        const char* operand;
        engine::FieldValue value;
    } cases[] = {
        {"InputControl.chair.position.x", double(chair.x)},
        {"InputControl.chair.position.y", double(chair.y)},
        {"InputControl.chair.position.z", double(chair.z)},
        {"Sky.tint.a", 1.0},
        {"Sky.tint.w", 1.0},
        {"InputControl.enabled", true},
        {"UnlockablesManager.enabled", true},
        {"InputControl.chair.Collider.enabled", true},
        {"UnlockableChairs/1/1.Collider.enabled", false},  // no coins: the box takes no tap
    };
    for (const auto& c : cases) {
        const Reading r = readOperand(g.world(), c.operand);
        ASSERT_TRUE(r.value) << c.operand << ": " << r.error;
        EXPECT_EQ(*r.value, c.value) << c.operand << " read " << engine::formatFieldValue(*r.value);
    }
    g.input().setEnabled(false);
    EXPECT_EQ(g.play("expect InputControl.enabled == false\n"
                     "expect InputControl.chair.position.y + 1 == " +
                     std::to_string(chair.y + 1) + " within 1e-5"),
              0);
    const Reading wrong = readOperand(g.world(), "InputControl.chair.position.q");
    EXPECT_NE(wrong.error.find("x, y and z"), std::string::npos) << wrong.error;
}

TEST(AdsEvent, ReachesTheGamesHandlerAsTheSdksOwnWhateverTheState) {
    GameFixture g;
    main& m = g.game();
    // A state the game does not know changes nothing; "available" lights the tracks.
    ASSERT_EQ(g.play("tap Canvas/MainMenu/" + std::string(paths::kUnlockButton) +
                     "\n"
                     "ads event the video's audio started\n"
                     "frames 1\n"
                     "expect LocalAds.lastEvent == \"the video's audio started\"\n"
                     "expect Canvas/UnlockScreen/0/0.Animator.enabled == false\n"
                     "ads event available\n"
                     "frames 1\n"
                     "expect Canvas/UnlockScreen/0/0.Animator.enabled == true"),
              0);
    // Repeated reports each count, one a frame, as an SDK's repeated reports would.
    ASSERT_EQ(g.play("tap Canvas/UnlockScreen/0/0\n"
                     "ads event incentivized_result_complete\n"
                     "ads event incentivized_result_complete\n"
                     "frames 1\n"
                     "expect main.watchColors == 1\n"
                     "frames 1\n"
                     "expect main.watchColors == 2"),
              0);
    EXPECT_EQ(m.tappedButtonId, 0);
}

TEST(SignIn, FailsFromTheCommandOnSoScoresGoNowhereUntilItWorksAgain) {
    GameFixture g;
    auto boardShows = [&] {
        g.game().ShowLeaderboard();
        return g.world().findComponent<LeaderboardScreen>()->scoreLabels[kStack]->text;
    };
    ASSERT_TRUE(g.runtime().gameServices().isAuthenticated());
    ASSERT_EQ(g.play("signin fails"), 0);
    EXPECT_FALSE(g.runtime().gameServices().isAuthenticated());
    g.game().bestScore = 5;
    g.game().ReportScore();
    EXPECT_EQ(boardShows(), "-");
    // A reload signs in again, and fails again.
    g.world().reloadScene();
    g.frames(1);
    EXPECT_FALSE(g.runtime().gameServices().isAuthenticated());

    ASSERT_EQ(g.play("signin works"), 0);
    EXPECT_TRUE(g.runtime().gameServices().isAuthenticated());
    g.game().bestScore = 5;
    g.game().ReportScore();
    EXPECT_EQ(boardShows().substr(0, 1), "5");
}

}  // namespace
}  // namespace tumbleseat::test
