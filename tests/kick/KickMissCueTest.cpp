// A kick miss gets the miss cue every miss gets: once, as soon as the chair is lost, with one
// attempt icon greyed, though the attempt itself goes only at the retry 1.5 s later.
#include <gtest/gtest.h>

#include "KickFixture.h"
#include "effects/RunFeedback.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/ui/ImageWidget.h"

namespace tumbleseat::test {
namespace {

int greyIcons(const RunFeedback& f) {
    int n = 0;
    for (std::size_t i = 0; i < f.attemptIcons->childCount(); ++i) {
        const engine::GameObject* icon = f.attemptIcons->child(i);
        if (icon->activeSelf() &&
            icon->child(0)->getComponent<engine::ImageWidget>()->color.r <= RunFeedback::kLostGrey)
            ++n;
    }
    return n;
}

TEST(KickMissCue, AChairInTheWaterShowsTheCueOnceAtOnceAndGreysOneIcon) {
    test::KickFixture g;
    g.enterKickMode();
    g.tap();
    KickModeManager& k = g.kick();
    RunFeedback& f = *g.object("Canvas").getComponent<RunFeedback>();
    k.actionID = 2;
    k.lastChairPos = k.kickChair->position();
    k.kickChair->setPosition({0, 0.5f, -14});
    k.kickChair->getComponent<engine::RigidBody>()->setKinematic(false);
    ASSERT_TRUE(g.runUntil([&] { return k.kickChairDetected; }, 3));

    int cues = 0;
    bool shown = false;
    bool seenBeforeRetry = false;
    for (int i = 0; i < 150; ++i) {
        g.frames(1);
        if (f.missLabel->activeSelf() && !shown) {
            ++cues;
            if (g.game().attemptsLeft == 4) {
                seenBeforeRetry = true;
                EXPECT_EQ(greyIcons(f), 1);  // ahead of the count
            }
        }
        shown = f.missLabel->activeSelf();
    }
    EXPECT_EQ(g.game().attemptsLeft, 3);  // the retry came, at its own moment
    EXPECT_EQ(k.actionID, 0);
    EXPECT_TRUE(seenBeforeRetry);
    EXPECT_EQ(cues, 1);
    EXPECT_EQ(greyIcons(f), 1);
}

}  // namespace
}  // namespace tumbleseat::test
