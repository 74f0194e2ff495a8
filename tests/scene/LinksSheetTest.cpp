// The menu's outward links behind one button: each of the sheet's buttons does what the link
// it stands for does (the same addresses asked, the share sheet opened), and the sheet closes
// after it and with the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ScreenPaths.h"
#include "platform/core/World.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using test::GameFixture;

const std::string kMenu = "Canvas/MainMenu/";

class LinksSheet : public ::testing::Test {
protected:
    LinksSheet() {
        g.runtime().linkLog().setLog(
            [this](const std::string& url, bool) { asked.push_back(url); });
    }
    bool sheetOpen() { return g.object(kMenu + paths::kLinksSheet).activeInHierarchy(); }

    GameFixture g;
    main& m = g.game();
    std::vector<std::string> asked;
};

TEST_F(LinksSheet, EachButtonOpensWhatItsLinkOpensAndClosesTheSheet) {
    const std::string social = kMenu + paths::kSocialLinks + "/";
    const struct {
        std::string button;
        std::string firstAddress;  // empty: no address, the share sheet instead
    } cases[] = {
        {social + "0", m.links.twitterPage},   {social + "1", m.links.facebookAppLink},
        {social + "2", m.links.instagramPage}, {kMenu + paths::kMenuRateButton, m.links.rate.app},
        {kMenu + paths::kMenuShareButton, ""},
    };
    EXPECT_FALSE(sheetOpen());
    for (const auto& c : cases) {
        asked.clear();
        ASSERT_EQ(g.play("tap " + kMenu + paths::kLinksButton), 0);
        ASSERT_TRUE(sheetOpen());
        ASSERT_EQ(g.play("tap " + c.button + "\nframes 2"), 0) << c.button;
        EXPECT_FALSE(sheetOpen()) << c.button;
        if (c.firstAddress.empty()) {
            EXPECT_TRUE(asked.empty()) << c.button;
            EXPECT_TRUE(g.object("Canvas/ShareSheet").activeSelf()) << "the share sheet is up";
            ASSERT_EQ(g.play("tap Canvas/ShareSheet/Card/Close"), 0);
        } else {
            ASSERT_FALSE(asked.empty()) << c.button;
            EXPECT_EQ(asked.front(), c.firstAddress) << c.button;
        }
    }
    EXPECT_EQ(m.rated, 1) << "rating counts as the menu's Rate did";
}

TEST_F(LinksSheet, TheBackKeyClosesTheSheetFirstAndAPressUnderItIsNoThrow) {
    ASSERT_EQ(g.play("tap " + kMenu + paths::kLinksButton + "\nkey back"), 0);
    EXPECT_FALSE(sheetOpen());
    EXPECT_FALSE(m.goBackScreen->activeSelf()) << "the back key closed the sheet, no more";

    // Under the sheet's scrim a press is no throw.
    ASSERT_EQ(g.play("tap " + kMenu + paths::kLinksButton + "\npress 0.5 0.5\nrelease"), 0);
    EXPECT_EQ(m.state, kIdle);
    EXPECT_TRUE(sheetOpen());
}

}  // namespace
}  // namespace tumbleseat::test
