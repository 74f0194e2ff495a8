// The mode buttons of the menu, played frame by frame in the game scene: the camera's end
// pose, which sets show, and when the buttons are accepted again.
#include <gtest/gtest.h>

#include <vector>

#include "game/Adverts.h"
#include "game/ScreenPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/VideoPlayer.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using engine::GameObject;
using test::GameFixture;

using Button = void (main::*)();

struct Switch {
    const char* name;
    std::vector<Button> before;  // switches made (and finished) first
    Button press;
    int mode;
    // Where the camera comes to rest; its height is 4.44 in every row and is checked as a
    // constant.
    float cameraX, cameraZ, cameraYaw;
    // Which objects are active at the end, then whether the camera's own animator is on. Only the
    // rows ending in bounce expect the animator on.
    bool stair, bounceGroup, firstChair, cameraAnimation;
};

// The camera stops once past its loop test, a little short of the lerp target.
const Switch kSwitches[] = {
    {"StackToStairs",
     {},
     &main::stairsButton,
     kStairs,
     -8.7f,
     4.01f,
     120,
     true,
     false,
     false,
     false},
    {"StairsToStack",
     {&main::stairsButton},
     &main::stackButton,
     kStack,
     -8.7f,
     -2.17f,
     70,
     false,
     false,
     true,
     false},
    {"StackToBounce",
     {},
     &main::bounceButton,
     kBounce,
     -11.88f,
     4.01f,
     117.61f,
     false,
     true,
     false,
     true},
    {"BounceToStack",
     {&main::bounceButton},
     &main::stackButton,
     kStack,
     -8.7f,
     -2.17f,
     70,
     false,
     false,
     true,
     false},
    {"StairsToBounce",
     {&main::stairsButton},
     &main::bounceButton,
     kBounce,
     -11.88f,
     4.01f,
     117.61f,
     false,
     true,
     false,
     true},
    {"BounceToStairs",
     {&main::bounceButton},
     &main::stairsButton,
     kStairs,
     -8.7f,
     4.01f,
     120,
     true,
     false,
     false,
     false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Switch;
// failures then print the row's name instead of its raw bytes.
void PrintTo(const Switch& s, std::ostream* os) { *os << s.name; }

void finishSwitch(GameFixture& g) {
    // At most 600 frames, ten seconds. A switch that never ends makes this return quietly, so the
    // callers check allowModeChange or the end pose themselves.
    for (int i = 0; i < 600 && !g.game().allowModeChange; ++i) g.frames(1);
    g.frames(120);  // the sets' hide slides run on a little
}

engine::Color tintOf(main& m, int mode) {
    // Button children are numbered from 1 and modes from 0, so kStack's tint sits under child 1.
    GameObject* b = m.mainMenu->find(std::string(paths::kModeButtons) + "/" +
                                     std::to_string(mode + 1) + "/" + paths::kModeButtonTint);
    return b->getComponent<engine::ImageWidget>()->color;
}

class ModeSwitch : public ::testing::TestWithParam<Switch> {};

TEST_P(ModeSwitch, MovesTheCameraAndTheSetsAndHoldsTheButtonsUntilItEnds) {
    GameFixture g;
    main& m = g.game();
    const Switch& s = GetParam();
    for (Button b : s.before) {
        (m.*b)();
        // Each earlier switch must be over before the next press, which would be ignored while one
        // is running.
        finishSwitch(g);
    }
    (m.*s.press)();
    EXPECT_EQ(m.mode, s.mode);
    EXPECT_EQ(m.attemptsLeft, 2);
    EXPECT_EQ(tintOf(m, s.mode), engine::Color(1, 0, 0, 1));
    // Some button other than the pressed one has to be white: stack's normally, kick's when stack
    // itself was pressed.
    EXPECT_EQ(tintOf(m, s.mode == kStack ? kKick : kStack), engine::Color(1, 1, 1, 1));
    // Frame by frame: refused until the camera arrives, then accepted for good.
    int frames = 0;
    while (!m.allowModeChange && frames < 600) {
        const int modeBefore = m.mode;
        // Tried on every frame, because kick mode comes at once when it is accepted: a single
        // frame of early release would show up as a changed mode.
        m.ShowKickMode();  // ignored while the switch runs
        EXPECT_EQ(m.mode, modeBefore);
        g.frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 5) << "the camera eases, it does not jump";
    // Below 600 means that the loop ended because the camera arrived, not because the frames ran
    // out.
    EXPECT_LT(frames, 600);
    // Two seconds more for the slides of the sets; the buttons must still be accepted after them.
    g.frames(120);
    EXPECT_TRUE(m.allowModeChange);
    const engine::Vec3 cam = m.object().position();
    EXPECT_NEAR(cam.x, s.cameraX, 1e-4);
    EXPECT_NEAR(cam.y, 4.44f, 1e-4);
    // Depth and yaw are eased and stop a little short, hence the wider tolerances; x and height
    // must match closely.
    EXPECT_NEAR(cam.z, s.cameraZ, 0.02);
    EXPECT_NEAR(m.object().eulerAngles().y, s.cameraYaw, 0.6);
    // The stair is the first child of its group, and it is this child that is switched on and off,
    // so the group's own flag would tell nothing here.
    EXPECT_EQ(g.input().stairsGroup->child(0)->activeSelf(), s.stair);
    EXPECT_EQ(g.input().bounceGroup->activeSelf(), s.bounceGroup);
    EXPECT_EQ(g.input().firstChair->activeSelf(), s.firstChair);
    EXPECT_EQ(m.cameraAnimator()->enabled(), s.cameraAnimation);
    EXPECT_TRUE(m.tutorial->activeSelf());
    // An active stair is not enough: it must also have finished its slide and stand at its resting
    // depth.
    if (s.stair) {
        EXPECT_NEAR(g.input().stairsGroup->child(0)->position().z, -1.39f, 0.02);
    }
    if (s.bounceGroup) {
        EXPECT_NEAR(g.input().bounceGroup->position().y, 1.1f, 0.02);
    }
}

// The row's name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Switches, ModeSwitch, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModeButtons, TheButtonOfTheCurrentModeChangesNothingNotEvenTheTints) {
    GameFixture g;
    main& m = g.game();
    tintOf(m, kStack);
    // Green is neither the red of the chosen button nor the white of the others, so any repainting
    // would be noticed.
    m.mainMenu->find(std::string(paths::kModeButtons) + "/1/0")
        ->getComponent<engine::ImageWidget>()
        ->color = engine::Color(0, 1, 0, 1);
    // One attempt instead of the usual two: a press that was carried out would set it back to 2.
    m.attemptsLeft = 1;
    m.stackButton();
    EXPECT_TRUE(m.allowModeChange);
    EXPECT_EQ(m.attemptsLeft, 1);
    EXPECT_EQ(tintOf(m, kStack), engine::Color(0, 1, 0, 1));
}

TEST(ModeButtons, KickModeComesAndGoesAtOnce) {
    GameFixture g;
    main& m = g.game();
    // The warning is shown to a player who has not yet confirmed it, so the flag is cleared before
    // entering.
    m.understoodKickWarning = false;
    m.ShowKickMode();
    EXPECT_TRUE(m.allowModeChange);
    EXPECT_EQ(m.attemptsLeft, 4);
    EXPECT_TRUE(m.kickWarningScreen->activeSelf());
    EXPECT_TRUE(g.input().kickGroup->activeSelf());
    EXPECT_FALSE(g.input().chair->activeSelf());
    // Compared exactly and without running a frame: the camera is placed at the kick view, not
    // eased there.
    EXPECT_EQ(m.object().localPosition(), engine::Vec3(-16.1f, 3.5f, -9.7f));
    m.setKickWarning();
    EXPECT_TRUE(m.understoodKickWarning);
    EXPECT_FALSE(m.kickWarningScreen->activeSelf());

    m.stackButton();  // kick to stack: a jump, the chair back on the pivot, no sequence
    EXPECT_TRUE(m.allowModeChange);
    // No frame has run since the press, so the tolerances can be much tighter than for an eased
    // switch.
    EXPECT_NEAR(m.object().position().z, -2.17f, 1e-4);
    EXPECT_NEAR(m.object().eulerAngles().y, 70, 1e-3);
    EXPECT_TRUE(g.input().chair->activeSelf());
    // The pivot's joint must hold the chair's body again.
    EXPECT_EQ(g.input().pivot->getComponent<engine::FixedJoint>()->connectedBody(),
              g.input().chair->getComponent<engine::RigidBody>());
    EXPECT_FALSE(g.input().kickGroup->activeSelf());
}

// Leaving kick for stairs accepts the buttons at once; bouncing on before the stair is in
// must not leave the stair caught between its slide in and its slide out.
TEST(ModeButtons, LeavingKickForStairsReleasesTheButtonsWhileTheStairSlidesIn) {
    GameFixture g;
    main& m = g.game();
    m.ShowKickMode();
    m.stairsButton();
    EXPECT_TRUE(m.allowModeChange);
    // Three frames are too few for the stair to arrive: it comes from a smaller z and rests at
    // -1.39.
    g.frames(3);
    EXPECT_LT(g.input().stairsGroup->child(0)->position().z, -1.39f) << "still sliding";
    // A second switch runs beside the first one's entering sequence.
    m.bounceButton();
    EXPECT_EQ(m.mode, kBounce);
    finishSwitch(g);
    // The stair's slide in was cut short by its slide out, and the second must win.
    EXPECT_FALSE(g.input().stairsGroup->child(0)->activeSelf());
    EXPECT_TRUE(g.input().bounceGroup->activeSelf());
    EXPECT_NEAR(m.object().position().x, -11.88f, 1e-4) << "the camera rests at the bounce view";
    EXPECT_NEAR(m.object().eulerAngles().y, 117.61f, 0.6);
}

// Leaving kick releases the buttons at once, so the next switch can take over a set and the
// camera mid-slide, from either side of where the new mode's viewpoint is.
struct QuickSwitch {
    const char* name;
    Button via;
    // Frames run between the two presses. The rows use 0, 2 and 10, so the second press lands at
    // different points of the first slide.
    int framesBetween;
    Button press;
    float cameraX, cameraZ, cameraYaw;
    bool bottleModeGroup, firstChair;
};

// Stairs and bounce draw the camera towards z 4.01, while stack rests at -2.17 and bottle at 3, so
// the second switch has to take the camera away from a movement meant for another place.
const QuickSwitch kQuickSwitches[] = {
    {"KickStairsStack", &main::stairsButton, 2, &main::stackButton, -8.7f, -2.17f, 70, false, true},
    {"KickBounceStack", &main::bounceButton, 2, &main::stackButton, -8.7f, -2.17f, 70, false, true},
    {"KickStairsBottle", &main::stairsButton, 10, &main::bottleModeButton, -8.7f, 3, 120, true,
     false},
    {"KickBounceBottle", &main::bounceButton, 10, &main::bottleModeButton, -8.7f, 3, 120, true,
     false},
    {"KickStairsBottleAtOnce", &main::stairsButton, 0, &main::bottleModeButton, -8.7f, 3, 120, true,
     false},
};

void PrintTo(const QuickSwitch& s, std::ostream* os) { *os << s.name; }

class QuickModeSwitch : public ::testing::TestWithParam<QuickSwitch> {};

TEST_P(QuickModeSwitch, TheLastSwitchEndsAtItsOwnViewpointWithItsOwnSet) {
    GameFixture g;
    main& m = g.game();
    const QuickSwitch& s = GetParam();
    m.ShowKickMode();
    (m.*s.via)();
    // If the buttons were still held, the second press would be ignored and the checks below would
    // judge the wrong switch.
    ASSERT_TRUE(m.allowModeChange) << "leaving kick releases the buttons at once";
    g.frames(s.framesBetween);
    (m.*s.press)();
    finishSwitch(g);
    EXPECT_TRUE(m.allowModeChange);
    const engine::Vec3 cam = m.object().position();
    EXPECT_NEAR(cam.x, s.cameraX, 1e-4);
    EXPECT_NEAR(cam.y, 4.44f, 1e-4);
    EXPECT_NEAR(cam.z, s.cameraZ, 0.02);
    EXPECT_NEAR(m.object().eulerAngles().y, s.cameraYaw, 0.6);
    // No row ends in stairs or bounce, so both must be gone, including the one that was just
    // sliding in.
    EXPECT_FALSE(g.input().stairsGroup->child(0)->activeSelf());
    EXPECT_FALSE(g.input().bounceGroup->activeSelf());
    EXPECT_EQ(g.input().bottleModeGroup->activeSelf(), s.bottleModeGroup);
    EXPECT_EQ(g.input().firstChair->activeSelf(), s.firstChair);
    // Bounce leaves the camera's animator on, so the rows passing through it also show that the
    // last switch ends with it off.
    EXPECT_FALSE(m.cameraAnimator()->enabled());
    EXPECT_TRUE(m.tutorial->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Switches, QuickModeSwitch, ::testing::ValuesIn(kQuickSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModeButtons, KickAndBottleSwitchesHandOverTheButtonsWhereTheyShould) {
    GameFixture g;
    main& m = g.game();
    m.ShowKickMode();
    m.bottleModeButton();  // kick to bottle: held until the camera is past z 3
    EXPECT_FALSE(m.allowModeChange);
    EXPECT_TRUE(g.input().bottleModeGroup->activeSelf());
    finishSwitch(g);
    // The bottle switch releases the buttons only once the camera has passed this depth, so it
    // rests slightly beyond 3.
    EXPECT_GT(m.object().position().z, 3.0f);
    EXPECT_FALSE(g.input().chair->activeSelf());
    m.ShowKickMode();  // bottle to kick: the group goes, the chair stays hidden
    EXPECT_TRUE(m.allowModeChange);
    // The group is checked after a frame has run, while the buttons are free right after the call.
    g.frames(1);
    EXPECT_FALSE(g.input().bottleModeGroup->activeSelf());
    EXPECT_FALSE(g.input().chair->activeSelf());
}

// An advert service that counts the banner's shows and hides. The other calls do nothing, and no
// video is ever ready.
struct BannerLog : Adverts {
    bool isVideoReady() const override { return false; }
    void refreshBanner() override {}
    void showInterstitial() override {}
    void showBanner() override { ++shown; }
    void hideBanner() override { ++hidden; }
    void destroyBanner() override {}
    void showVideo() override {}
    int shown = 0, hidden = 0;
};

TEST(PromotedGames, ThreeLooksShowTheFirstGameThenTheSecondThenTheStore) {
    GameFixture g;
    main& m = g.game();
    BannerLog banner;
    m.adverts = &banner;
    auto* video = m.newGameScreen->find(paths::kPromotedVideo)->getComponent<engine::VideoPlayer>();
    auto* badge = m.mainMenu->find(paths::kPromotedGameBadge);
    // Copied, because closing the screen puts the second game's clip into the same player.
    const std::string firstClip = video->clip;

    m.showHideNewGameScreen();
    EXPECT_TRUE(m.newGameScreen->activeSelf());
    EXPECT_EQ(video->clip, firstClip);
    // The animated card is looked at only after a frame has passed since the screen opened.
    g.frames(1);
    EXPECT_TRUE(m.newGameScreen->find("1/" + firstClip)->activeSelf()) << "its animated card";
    // The same call opens and closes. Closing is what moves on: the next clip is set, the viewed
    // count goes to 1 and the badge falls to the one game left.
    m.showHideNewGameScreen();
    EXPECT_FALSE(m.newGameScreen->activeSelf());
    EXPECT_EQ(video->clip, m.promotedGame2);
    EXPECT_EQ(badge->find("0")->getComponent<engine::Text>()->text, "1");
    EXPECT_EQ(m.viewedPromotedGames, 1);

    m.showHideNewGameScreen();
    g.frames(1);
    EXPECT_TRUE(m.newGameScreen->find("1/" + m.promotedGame2)->activeSelf());
    EXPECT_FALSE(m.newGameScreen->find("1/" + firstClip)->activeSelf());
    m.showHideNewGameScreen();
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(m.viewedPromotedGames, 2);

    std::vector<std::string> asked;
    // Records each requested address in order: the app link is asked for first and the web page
    // second.
    g.runtime().linkLog().setLog([&asked](const std::string& url, bool) { asked.push_back(url); });
    m.showHideNewGameScreen();  // both seen: the store page instead of the screen
    EXPECT_EQ(asked, (std::vector<std::string>{m.links.makerGames.app, m.links.makerGames.web}));
    EXPECT_FALSE(m.newGameScreen->activeSelf());
    EXPECT_EQ(m.viewedPromotedGames, 2);
    // Two openings hid the banner and two closings brought it back; the third call opened no
    // screen and so touched neither counter.
    EXPECT_EQ(banner.hidden, 2);
    EXPECT_EQ(banner.shown, 2);
}

// A tap on the card of the game on view opens that game's store page (a desktop takes the web
// page). Two looks move the count to 2, which shows the screen no more; a screen open at 2
// (the first game's video, as a load leaves it) opens the first game's page.
TEST(PromotedGames, TheCardOnViewOpensThatGamesStorePage) {
    GameFixture g;
    main& m = g.game();
    // A reference to the runtime's live list, so it is emptied before each tap on a card.
    std::vector<std::string>& opened = g.runtime().links().opened;
    const std::string menuButton = std::string("Canvas/MainMenu/") + paths::kPromotedGameButton;
    // Builds the card's path from the clip set at the moment of the call, so it must be called
    // after the screen has been opened for the current look.
    auto cardOnView = [&] {
        const auto* video =
            m.newGameScreen->find(paths::kPromotedVideo)->getComponent<engine::VideoPlayer>();
        return std::string("Canvas/PromotedGameScreen/") + paths::kPromotedVideo + "/" +
               video->clip;
    };
    const struct {
        int viewed;
        int game;
    } looks[] = {{0, 0}, {1, 1}};
    for (const auto& look : looks) {
        ASSERT_EQ(m.viewedPromotedGames, look.viewed);
        ASSERT_EQ(g.play("tap " + menuButton), 0);
        opened.clear();
        ASSERT_EQ(g.play("tap " + cardOnView()), 0) << "viewed " << look.viewed;
        EXPECT_EQ(opened,
                  std::vector<std::string>{m.links.promotedGames[std::size_t(look.game)].web})
            << "viewed " << look.viewed;
        // Closing raises the viewed count, which takes the loop from look 0 to look 1 and ends it
        // at 2.
        ASSERT_EQ(g.play("tap Canvas/PromotedGameScreen/Close"), 0);
    }
    ASSERT_EQ(m.viewedPromotedGames, 2);

    GameFixture loaded;
    main& n = loaded.game();
    // Set by hand, since with a count of 2 the menu button would open the store page instead of
    // this screen.
    n.viewedPromotedGames = 2;
    n.newGameScreen->setActive(true);
    loaded.frames(1);
    ASSERT_EQ(loaded.play("tap Canvas/PromotedGameScreen/1/promotedGame1"), 0);
    EXPECT_EQ(loaded.runtime().links().opened,
              std::vector<std::string>{n.links.promotedGames[0].web});
}

TEST(PromotedGames, WithTheBannerBoughtOffTheScreenLeavesTheBannerAlone) {
    GameFixture g;
    main& m = g.game();
    BannerLog banner;
    m.adverts = &banner;
    // Ten banner videos is also the count at which the game-over screen stops refreshing the
    // banner.
    m.watchBanners = 10;
    m.showHideNewGameScreen();
    m.showHideNewGameScreen();
    EXPECT_EQ(banner.shown + banner.hidden, 0);
    // One video fewer and the same two calls hide and show it once each. Only one look has been
    // used up so far, so the screen still opens rather than the store.
    m.watchBanners = 9;
    m.showHideNewGameScreen();
    m.showHideNewGameScreen();
    EXPECT_EQ(banner.hidden, 1);
    EXPECT_EQ(banner.shown, 1);
}

}  // namespace
}  // namespace tumbleseat::test
