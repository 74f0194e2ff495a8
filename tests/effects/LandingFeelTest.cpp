// A landing that lands, and slow motion that shows: what the picture does around the rules,
// and that the rules' own poses, texts and camera steps stay exactly theirs.
#include <gtest/gtest.h>

#include <string>

#include "effects/CameraPunch.h"
#include "effects/CoinTicker.h"
#include "effects/FlightCamera.h"
#include "effects/LandingSquash.h"
#include "effects/RunFeedback.h"
#include "effects/SlowMotionLook.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

// Compares entry by entry, with glm's column-first indexing, and allows 1e-5 of rounding error in
// each.
bool isIdentity(const engine::Mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(m[c][r] - (c == r ? 1.0f : 0.0f)) > 1e-5f) return false;
    return true;
}

// The world point where the mesh's origin is drawn. Column 3 of drawOffset is its translation,
// given in the object's own space, so localToWorld() carries it into the world. With an identity
// offset the column is (0, 0, 0, 1) and the result is the object's own position.
engine::Vec3 drawnPosition(const engine::GameObject& o) {
    const auto* r = o.getComponent<engine::MeshRenderer>();
    return engine::Vec3(o.localToWorld() * r->drawOffset[3]);
}

// Follows one landing through three moments: the frame it scores, the height of the punch, and the
// rest after it. At each, the object's transform is checked apart from the drawing offset laid
// over it, since the rules read the first and the player sees the second.
TEST(LandingFeel, TheSnappedChairIsDrawnFromItsTouchAndTheCameraPunchLeavesTheRulesCamera) {
    GameFixture g;
    main& m = g.game();
    InputControl& in = g.input();
    engine::GameObject& cam = m.object();
    const engine::Vec3 camBefore = cam.position();
    auto* lens = cam.getComponent<engine::Camera>();
    engine::GameObject& popup = g.object("Canvas/PointPopup");

    ASSERT_EQ(g.play("hold 0.64"), 0);
    // Steps one frame at a time and stops on the very frame the point is given. Running on would
    // let the offset begin to settle before it is measured.
    for (int i = 0; i < 240 && m.currentScore == 0; ++i) g.frames(1);
    ASSERT_EQ(m.currentScore, 1) << "the hold should land on the bottom chair";
    engine::GameObject* chair = in.chairTransform;
    ASSERT_NE(chair, nullptr);

    // The rules' snap stands: the chair is in its place on the stack...
    const engine::Vec3 place = chair->position();
    EXPECT_NEAR(place.x, 0.0f, 1e-5f);
    EXPECT_NEAR(place.y, in.firstChairPosition.y + 0.2f, 1e-4f);
    // ...while the picture still shows it near where it touched, squashed.
    const auto& offset = chair->getComponent<engine::MeshRenderer>()->drawOffset;
    EXPECT_FALSE(isIdentity(offset));
    EXPECT_GT(glm::distance(drawnPosition(*chair), place), 0.05f);
    EXPECT_TRUE(popup.activeSelf());

    // Four frames are about 0.067 s, close to the punch's peak: strengthAt(0.06) is above 0.99.
    g.frames(4);
    EXPECT_GT(glm::length(lens->drawOffset), 0.01f) << "the punch is under way";
    EXPECT_EQ(cam.position(), camBefore) << "the punch moves the picture, not the camera";

    g.frames(50);  // most of a second: everything has settled
    EXPECT_TRUE(isIdentity(chair->getComponent<engine::MeshRenderer>()->drawOffset));
    EXPECT_EQ(drawnPosition(*chair), chair->position());
    EXPECT_EQ(lens->drawOffset, engine::Vec3(0.0f));
    EXPECT_FALSE(popup.activeSelf());

    // The judgement still moves the camera by exactly the rules' step.
    for (int i = 0; i < 240 && !in.touchAllowed; ++i) g.frames(1);
    ASSERT_TRUE(in.touchAllowed);
    // The rules' step subtracts the x and z adjustments and adds the y one. It is measured from
    // camBefore, so any trace of the punch left in the camera's position would break the check.
    const engine::Vec3 step(-in.cameraAdjustX, in.cameraAdjustY, -in.cameraAdjustZ);
    EXPECT_NEAR(glm::distance(cam.position(), camBefore + step), 0.0f, 1e-5f);
}

// Two texts hold the coin count. The record changes in the same call that earns the coin, while
// ShownCount is what the player sees and waits for the flying coin.
TEST(LandingFeel, TheCountTicksWhenTheFlyingCoinArrivesWhileTheRecordChangesAtOnce) {
    GameFixture g;
    main& m = g.game();
    ASSERT_EQ(g.play("hold 0.05"), 0);  // into a run; the chair in play is what scores
    auto& record = *g.object("Canvas/CoinsIndicator/1").getComponent<engine::Text>();
    auto& shown = *g.object("Canvas/CoinsIndicator/ShownCount").getComponent<engine::Text>();
    ASSERT_EQ(shown.text, "0");
    EXPECT_FALSE(record.enabled) << "the record is read, not drawn";

    m.incrementCurrentScore();
    m.incrementCurrentScore();  // an even score: a coin
    EXPECT_EQ(record.text, "1");
    auto* feedback = g.object("Canvas").getComponent<RunFeedback>();
    ASSERT_TRUE(feedback->coinInFlight());
    // The flight's length in frames at 60 a second, less 6, stops just short of the arrival. The
    // 10 frames that follow carry it about 4 past, so the tick is caught from both sides.
    g.frames(int(RunFeedback::kCoinFlight * 60) - 6);
    EXPECT_EQ(shown.text, "0") << "the coin is still on its way";
    g.frames(10);
    EXPECT_FALSE(feedback->coinInFlight());
    EXPECT_EQ(shown.text, "1");

    // Coins that come with no flight (free coins) show at once.
    m.giveFreeCoins();
    g.frames(1);
    // Five free coins on top of the one already earned. One frame is enough because there is no
    // flight to wait for.
    EXPECT_EQ(shown.text, "6");
}

// The clock is slowed in the starting mode first, where the look must stay at zero, and then in
// bounce, where amount, overlay and zoom must all follow the time scale.
TEST(LandingFeel, SlowMotionShowsInBounceOnlyAndGoesWithTheTimeScale) {
    GameFixture g;
    main& m = g.game();
    auto& look = *g.object("SlowMotionLook").getComponent<SlowMotionLook>();
    engine::GameObject& overlay = g.object("SlowMotionLook/Overlay");
    auto* lens = m.object().getComponent<engine::Camera>();

    ASSERT_EQ(g.play("timescale 0.2\nframes 30"), 0);
    EXPECT_EQ(look.amount(), 0.0f) << "the stack mode's slowed clock is no slow motion";
    EXPECT_FALSE(overlay.activeSelf());
    ASSERT_EQ(g.play("timescale 1"), 0);

    m.bounceButton();
    for (int i = 0; i < 600 && !m.allowModeChange; ++i) g.frames(1);
    ASSERT_EQ(m.mode, kBounce);
    const struct {
        float scale;
        float amount;
    } steps[] = {{0.2f, 1.0f}, {0.99f, SlowMotionLook::amountFor(0.99f)}, {1.0f, 0.0f}};
    for (const auto& s : steps) {
        ASSERT_EQ(g.play("timescale " + std::to_string(s.scale) + "\nframes 60"), 0);
        EXPECT_NEAR(look.amount(), s.amount, 1e-3f) << s.scale;
        EXPECT_EQ(overlay.activeSelf(), s.amount > 0) << s.scale;
        EXPECT_NEAR(lens->drawZoom, 1.0f + SlowMotionLook::kZoom * s.amount, 1e-4f) << s.scale;
    }
}

TEST(LandingFeel, TheBottlesPictureFollowsTheThrowAndComesBackForTheNext) {
    GameFixture g;
    main& m = g.game();
    auto& follow = *g.object("Feel").getComponent<FlightCamera>();
    auto* lens = m.object().getComponent<engine::Camera>();
    m.bottleModeButton();
    for (int i = 0; i < 600 && !m.allowModeChange; ++i) g.frames(1);
    // The viewpoint is recorded after the mode change has ended and half a second more has passed,
    // so that later comparisons start from a camera at rest.
    g.frames(30);
    ASSERT_EQ(m.mode, kBottle);
    const engine::Vec3 viewpoint = m.object().position();
    EXPECT_EQ(follow.offset(), engine::Vec3(0.0f));

    ASSERT_EQ(g.play("hold 0.45\nframes 20"), 0);
    ASSERT_FALSE(g.input().touchAllowed) << "the bottle should still be in the air";
    EXPECT_GT(glm::length(follow.offset()), 0.05f);
    // Exact equality: during the flight the lens carries the follow offset and nothing else.
    EXPECT_EQ(lens->drawOffset, follow.offset());
    EXPECT_EQ(m.object().position(), viewpoint) << "the mode's camera stays where it stood";

    for (int i = 0; i < 600 && !g.input().touchAllowed; ++i) g.frames(1);
    ASSERT_TRUE(g.input().touchAllowed) << "the next attempt should be set up";
    // Two seconds for the picture to glide back once the next attempt is set up. Both offsets must
    // then be exactly zero, not merely small.
    g.frames(120);
    EXPECT_EQ(follow.offset(), engine::Vec3(0.0f));
    EXPECT_EQ(lens->drawOffset, engine::Vec3(0.0f));
}

// Runs the same drop in two fresh games, so the silent pass can't inherit a sound from the first.
TEST(LandingFeel, ABottleDroppedOnTheButtonKnocksWhileTheSoundIsOn) {
    for (const bool soundOn : {true, false}) {
        GameFixture g;
        main& m = g.game();
        m.bottleModeButton();
        for (int i = 0; i < 600 && !m.allowModeChange; ++i) g.frames(1);
        ASSERT_EQ(m.mode, kBottle);
        m.soundOn = soundOn;
        auto& source = *g.object("Feel").getComponent<engine::AudioSource>();
        ASSERT_EQ(g.play("hold 0.05"), 0);  // let go at once: the bottle is free of the pivot
        const engine::Vec3 button = g.object("BottleMode/1/0/0").position();
        engine::GameObject& bottle = g.object("BottleMode/2");
        bottle.setPosition(button + engine::Vec3(0, 0.6f, 0));
        // At 3 units a second downwards the 0.6 gap closes within 0.2 s, or 12 frames, and sooner
        // with gravity, so the 20 frames below include the contact.
        bottle.getComponent<engine::RigidBody>()->setVelocity({0, -3, 0});
        g.frames(20);
        // Compares two truth values, so with the sound off the count has to be zero.
        EXPECT_EQ(source.oneShotCount() > 0, soundOn) << "sound on: " << soundOn;
        if (soundOn) {
            EXPECT_EQ(source.lastOneShot(), "knock");
        }
    }
}

// Checks the curves as plain functions of time or time scale, with no game running. An effect
// whose curve doesn't begin or end at its resting value would make the picture jump when it starts
// or stops.
TEST(LandingFeel, TheCurvesStartAndEndAtRest) {
    EXPECT_EQ(CameraPunch::strengthAt(0), 0.0f);
    EXPECT_EQ(CameraPunch::strengthAt(CameraPunch::kLength), 0.0f);
    EXPECT_GT(CameraPunch::strengthAt(0.06f), 0.99f);
    EXPECT_EQ(LandingSquash::squashAt(0), 1.0f);
    EXPECT_LT(LandingSquash::squashAt(0.12f), 0.0f) << "a rebound";
    // Sampled just before the end, so a squash that was still large and then cut to zero at
    // kSettle would fail here.
    EXPECT_NEAR(LandingSquash::squashAt(LandingSquash::kSettle - 1e-4f), 0.0f, 1e-3f);
    EXPECT_EQ(LandingSquash::glideAt(LandingSquash::kGlide), 1.0f);
    EXPECT_EQ(SlowMotionLook::amountFor(1.0f), 0.0f);
    EXPECT_EQ(SlowMotionLook::amountFor(0.2f), 1.0f);
    // A stopped clock gives the same amount as 0.2: the curve is already full there and doesn't go
    // beyond 1.
    EXPECT_EQ(SlowMotionLook::amountFor(0.0f), 1.0f);
}

}  // namespace
}  // namespace tumbleseat::test
