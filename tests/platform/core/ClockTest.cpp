// Clocks (game, unscaled, physics steps, local ticks) and the seedable chance.
#include <limits>
#include <set>

#include "CoreFixture.h"

using namespace engine;
using coretest::CoreTest;
using coretest::Recorder;

namespace engine::test {
namespace {

// Checks time and chance, first on bare Clock and Random objects, then through a World's frame
// loop. A frame's real duration feeds unscaled time, and its capped, scaled share feeds game time,
// which in turn decides how many 0.02 s physics steps are owed. Local ticks are a separate reading
// of 100 ns units on the calendar, which tests can shift by seconds. Times built from fractions
// are compared with a tolerance, while ticks and step counts are mostly compared exactly. The
// Random tests use fixed seeds, so their draws repeat from run to run.
TEST(ClockTime, GameTimeFollowsTimeScaleUnscaledDoesNot) {
    const struct {
        float scale;
        int frames;
        double dt;
    } cases[] = {{1, 60, 1 / 60.0}, {0.5f, 120, 1 / 60.0}, {2, 30, 1 / 30.0}, {0, 10, 1 / 60.0}};
    for (const auto& tc : cases) {
        Clock clock;
        clock.setTimeScale(tc.scale);
        for (int i = 0; i < tc.frames; ++i) clock.beginFrame(tc.dt);
        EXPECT_NEAR(clock.unscaledTime(), tc.frames * tc.dt, 1e-9) << tc.scale;
        EXPECT_NEAR(clock.gameTime(), tc.frames * tc.dt * tc.scale, 1e-9) << tc.scale;
        EXPECT_NEAR(clock.frameDelta(), tc.dt * tc.scale, 1e-7) << tc.scale;
        EXPECT_EQ(clock.frameCount(), std::uint64_t(tc.frames));
    }
}

TEST(ClockTime, StallIsCappedInGameTimeAndBadScalesAreRefused) {
    Clock clock;
    clock.beginFrame(2.0);  // a debugger pause
    EXPECT_NEAR(clock.unscaledTime(), 2.0, 1e-12);
    // The cap applies to game time alone: unscaled time takes the full 2 s.
    EXPECT_NEAR(clock.gameTime(), Clock::kMaxFrameDelta, 1e-9);
    clock.beginFrame(-1.0);
    EXPECT_NEAR(clock.unscaledTime(), 2.0, 1e-12) << "time never runs backwards";

    clock.setTimeScale(0.25f);
    clock.setTimeScale(-1.0f);
    clock.setTimeScale(std::nanf(""));
    // The last valid scale survives both refused calls. 0.25 is exact in binary, so plain equality
    // holds.
    EXPECT_EQ(clock.timeScale(), 0.25f);
}

TEST(ClockTicks, CivilDatesToTicks) {
    constexpr std::int64_t kDay = 864'000'000'000;  // ticks: 100 ns
    // Tick 0 is midnight on 1 January of year 1. The 1970 value is 719162 days times
    // 864'000'000'000 ticks.
    EXPECT_EQ(ticksFromCivil(1, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(ticksFromCivil(1970, 1, 1, 0, 0, 0), 621355968000000000);
    EXPECT_EQ(ticksFromCivil(2000, 1, 1, 0, 0, 0), 630822816000000000);
    EXPECT_EQ(ticksFromCivil(1, 1, 2, 0, 0, 0), kDay);
    // 1 h 2 min 3 s is 3600 + 120 + 3 = 3723 s, at ten million ticks a second.
    EXPECT_EQ(ticksFromCivil(1, 1, 1, 1, 2, 3), 3723 * 10'000'000LL);
    // Leap rules: 2000 is a leap year, 1900 and 2100 are not, 2024 is.
    const struct {
        int year;
        std::int64_t daysFeb28ToMar1;
    } leaps[] = {{2000, 2}, {1900, 1}, {2100, 1}, {2024, 2}, {2023, 1}};
    for (const auto& l : leaps)
        EXPECT_EQ(ticksFromCivil(l.year, 3, 1, 0, 0, 0) - ticksFromCivil(l.year, 2, 28, 0, 0, 0),
                  l.daysFeb28ToMar1 * kDay)
            << l.year;
    // One second past the end of a leap year must land on the next 1 January, which checks that
    // day 366 is counted.
    EXPECT_EQ(ticksFromCivil(2024, 12, 31, 23, 59, 59) + 10'000'000,
              ticksFromCivil(2025, 1, 1, 0, 0, 0));
}

TEST(ClockTicks, AdvancingTheLocalClockMovesTicks) {
    Clock clock;
    const std::int64_t before = clock.localTicks();
    // Today lies well after 2020 on any machine that runs these tests.
    EXPECT_GT(before, ticksFromCivil(2020, 1, 1, 0, 0, 0));
    clock.advanceLocalClock(3600);
    const std::int64_t gap = clock.localTicks() - before;
    // 3600 s are 36'000'000'000 ticks. The gap may be larger, as real time passes between the two
    // reads.
    EXPECT_GE(gap, 36'000'000'000);
    EXPECT_LT(gap, 36'000'000'000 + 5 * 10'000'000LL) << "allows 5 s of real time between reads";
}

// Jumps at and past the ends of every type they pass through: the reading stays within the
// calendar, and repeating a jump never overflows the offset (the sanitizer build aborts on
// signed overflow or an out-of-range conversion).
TEST(ClockTicks, LocalClockJumpsSaturateAtTheCalendarsEnds) {
    // The calendar spans about 3.155e11 s, so 3.2e11 passes its end while its ticks, 3.2e18, still
    // fit in 64 bits. 9.3e11 gives 9.3e18 ticks, above the 64-bit limit of about 9.22e18, and the
    // largest double would become infinite when multiplied by 1e7.
    const double huge[] = {1e300, 9.3e11, 3.2e11, 1e12, std::numeric_limits<double>::max()};
    for (const double s : huge) {
        Clock forward;
        forward.advanceLocalClock(s);
        forward.advanceLocalClock(s);
        EXPECT_EQ(forward.localTicks(), Clock::kMaxLocalTicks) << s;
        forward.advanceLocalClock(-s);  // back from the saturated offset, still in range
        // Only the bounds are checked, because the exact reading depends on today's date.
        EXPECT_GE(forward.localTicks(), 0) << s;
        EXPECT_LE(forward.localTicks(), Clock::kMaxLocalTicks) << s;

        Clock back;
        back.advanceLocalClock(-s);
        back.advanceLocalClock(-s);
        EXPECT_EQ(back.localTicks(), 0) << s;
    }
    // Infinity is treated differently from a huge finite jump: it leaves the clock alone instead
    // of moving it to an end.
    Clock odd;
    const std::int64_t before = odd.localTicks();
    for (const double s :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()})
        odd.advanceLocalClock(s);
    EXPECT_LT(odd.localTicks() - before, 5 * 10'000'000LL) << "non-finite jumps are ignored";
    // The largest reading is the last tick of year 9999: its final second plus 9'999'999 ticks.
    EXPECT_EQ(ticksFromCivil(9999, 12, 31, 23, 59, 59) + 9'999'999, Clock::kMaxLocalTicks);
}

// deltaTime and step counts, seen from inside the world's frame loop.
TEST_F(CoreTest, DeltaTimeIsThePhysicsStepInFixedUpdateAndTheFrameInUpdate) {
    Recorder& r = buildOne();
    r.logFrameSteps = false;
    world.clock().setTimeScale(0.5f);
    runFrames(10);
    // Ten half-speed frames make 0.083 s of game time, enough for four steps, so fixedDelta no
    // longer holds its initial -1. The scale changes how often steps come, not their length.
    EXPECT_FLOAT_EQ(r.fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(r.updateDelta, float(kFrame * 0.5));
    EXPECT_FALSE(world.clock().inPhysicsStep());
}

TEST_F(CoreTest, PhysicsStepsKeepPaceWithGameTimeWithoutDrift) {
    Recorder& r = buildOne();
    r.logFrameSteps = false;
    world.runFrame(kFrame);
    EXPECT_EQ(r.fixedUpdates, 0) << "the first 1/60 s frame owes no 0.02 s step";
    EXPECT_EQ(r.updates, 1);
    runFrames(59);
    // 60 frames and 50 steps both end at exactly 1 s, so a small rounding loss in the sum would
    // show up as 49 here. The 3600-frame check repeats this over a minute.
    EXPECT_EQ(r.fixedUpdates, 50);
    runFrames(3600 - 60);
    EXPECT_EQ(r.fixedUpdates, 3000);
    EXPECT_EQ(r.updates, 3600);

    // Slow motion slows the simulation: at half speed 120 frames make one second of steps.
    world.clock().setTimeScale(0.5f);
    runFrames(120);
    EXPECT_EQ(r.fixedUpdates, 3050);
}

TEST(RandomChance, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int va = a.range(0, 1000);
        EXPECT_EQ(va, b.range(0, 1000));
        EXPECT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
        differs |= va != c.range(0, 1000);
        // Keeps c at the same point of its sequence as a and b, so that the seed is the only
        // difference.
        c.range(0.0f, 1.0f);
    }
    EXPECT_TRUE(differs) << "another seed gives another sequence";
    a.seed(5);
    b.seed(5);
    EXPECT_EQ(a.range(0, 1 << 30), b.range(0, 1 << 30));
}

TEST(RandomChance, RangesStayInBounds) {
    Random rng(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Whole numbers exclude the upper end, so -2 to 3 yields five values, whereas the float
        // range below may return its upper end.
        const int v = rng.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = rng.range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(seen.size(), 5u) << "every whole number of the range comes up";
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(rng.range(7, 7), 7);
    EXPECT_EQ(rng.range(7, 3), 7);
    // The full int range must not overflow.
    for (int i = 0; i < 100; ++i) rng.range(INT32_MIN, INT32_MAX);
}

TEST(RandomChance, ColoursFromHsv) {
    // Hue is a fraction of a full turn: 0 red, 1/3 green, 2/3 blue. With saturation 0 the hue has
    // no effect and the result is a grey of the given value.
    const struct {
        float h, s, v;
        Color rgb;
    } cases[] = {
        {0, 1, 1, {1, 0, 0, 1}},
        {1 / 3.0f, 1, 1, {0, 1, 0, 1}},
        {2 / 3.0f, 1, 1, {0, 0, 1, 1}},
        {1 / 6.0f, 1, 1, {1, 1, 0, 1}},
        {0.5f, 1, 0.5f, {0, 0.5f, 0.5f, 1}},
        {0.25f, 0, 0.7f, {0.7f, 0.7f, 0.7f, 1}},
        {0.9f, 1, 0, {0, 0, 0, 1}},
        {1.0f, 1, 1, {1, 0, 0, 1}},  // hue wraps
    };
    Random rng(1);
    for (const auto& tc : cases) {
        const Color direct = hsvToRgb(tc.h, tc.s, tc.v);
        // Equal lower and upper limits leave nothing to chance, so the drawn colour must match the
        // direct conversion.
        const Color drawn = rng.colorHSV(tc.h, tc.h, tc.s, tc.s, tc.v, tc.v);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(direct[i], tc.rgb[i], 1e-5f) << "h " << tc.h << " channel " << i;
            EXPECT_NEAR(drawn[i], tc.rgb[i], 1e-5f) << "h " << tc.h << " channel " << i;
        }
    }
    // Hues between red and yellow at full saturation and value: red full, blue none.
    for (int i = 0; i < 100; ++i) {
        // On this stretch green rises as six times the hue: 1/12 gives 0.5 and 1/6 gives 1, where
        // rounding may slightly overshoot.
        const Color c = rng.colorHSV(0.0f, 1 / 6.0f, 1, 1, 1, 1);
        EXPECT_NEAR(c.r, 1.0f, 1e-5f);
        EXPECT_NEAR(c.b, 0.0f, 1e-5f);
        EXPECT_GE(c.g, 0.0f);
        EXPECT_LE(c.g, 1.0f + 1e-5f);
    }
}

}  // namespace
}  // namespace engine::test
