// When the kick tool may stop a trial early: only once its chair is certainly lost.
#include <gtest/gtest.h>

#include "app/autoplay/KickVerdict.h"
#include "kick/KickFixture.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"

namespace tumbleseat::test {
namespace {

using engine::Vec3;

enum class Drop { InTheWater, UprightOnTheNextPlatform, TiltedOnTheNextPlatform, BackOnItsOwn };

struct VerdictCase {
    Drop drop;
    bool lost;    // certainly lost as soon as a sensor claims it
    bool scores;  // the judgement, two seconds later
};

class KickVerdict : public ::testing::TestWithParam<VerdictCase> {};

// The chair dropped where a kick could leave it, as if in flight: the verdict from the claim
// to the judgement (or the retry) must never call lost a chair that goes on to score.
TEST_P(KickVerdict, FromTheClaimToTheJudgement) {
    const VerdictCase& c = GetParam();
    KickFixture g;
    g.enterKickMode();
    g.tap();
    KickModeManager& k = g.kick();
    k.actionID = 2;
    k.lastChairPos = k.kickChair->position();
    const Vec3 next = k.nextPlatform->position();
    const engine::Quat tilted = engine::eulerToQuat({0, 180, 0});
    switch (c.drop) {
        case Drop::InTheWater:
            k.kickChair->setPosition({0, 0.5f, -14});
            break;
        case Drop::UprightOnTheNextPlatform:
            k.kickChair->setPositionAndRotation({0, next.y + 0.6f, next.z}, k.lastChairRot);
            break;
        case Drop::TiltedOnTheNextPlatform:
            k.kickChair->setPositionAndRotation({0, next.y + 0.6f, next.z}, tilted);
            break;
        case Drop::BackOnItsOwn:
            k.kickChair->setPositionAndRotation(k.lastChairPos + Vec3{0, 0.3f, 0}, k.lastChairRot);
            break;
    }
    EXPECT_FALSE(kickCertainlyLost(k, g.world()));  // nothing has claimed it yet
    k.kickChair->getComponent<engine::RigidBody>()->setKinematic(false);
    ASSERT_TRUE(g.runUntil([&] { return k.kickChairDetected; }, 3));
    bool everLost = false, lostWhileClaimed = true;
    g.runUntil(
        [&] {
            if (g.game().currentScore > 0 || k.actionID == 0) return true;
            const bool lost = kickCertainlyLost(k, g.world());
            everLost = everLost || lost;
            lostWhileClaimed = lostWhileClaimed && lost;
            return false;
        },
        4);
    EXPECT_EQ(g.game().currentScore > 0, c.scores);
    EXPECT_EQ(everLost, c.lost);
    EXPECT_EQ(lostWhileClaimed, c.lost) << "lost from the claim on";
    // A retry clears the claim: the next kick starts with nothing decided.
    if (k.actionID == 0) {
        EXPECT_FALSE(kickCertainlyLost(k, g.world()));
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, KickVerdict,
                         ::testing::Values(VerdictCase{Drop::InTheWater, true, false},
                                           VerdictCase{Drop::UprightOnTheNextPlatform, false, true},
                                           VerdictCase{Drop::TiltedOnTheNextPlatform, false, false},
                                           VerdictCase{Drop::BackOnItsOwn, true, false}));

}  // namespace
}  // namespace tumbleseat::test
