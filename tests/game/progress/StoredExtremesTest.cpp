// A save file is input from outside: every stored number may hold the ends of its type. None of
// them may lead the game into undefined behaviour (the sanitizer build aborts on signed
// overflow), and a start time outside the calendar is treated as the countdown's own cases.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <ostream>
#include <type_traits>
#include <variant>

#include "game/save/PlayerRecordLayout.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "support/ProgressFixture.h"

namespace tumbleseat::test {
namespace {

struct Extreme {
    std::string name;
    PlayerRecord record;
};
void PrintTo(const Extreme& c, std::ostream* os) { *os << c.name; }

// One record per stored number and end of its type: the lowest and highest integers, and for
// the coins the largest finite floats, the smallest subnormal and a negative zero (the decoder
// refuses non-finite coins).
// The stored name (O729547...) makes a valid test name; controller names may hold spaces.
std::vector<Extreme> extremes() {
    std::vector<Extreme> out;
    for (const auto& m : kPlayerRecordMembers) {
        std::visit(
            [&](auto ptr) {
                using T = std::remove_cvref_t<decltype(PlayerRecord{}.*ptr)>;
                if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
                    for (const T v :
                         {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()}) {
                        PlayerRecord r;
                        r.*ptr = v;
                        out.push_back(
                            {std::string(m.storedName) + (v < 0 ? "_lowest" : "_highest"), r});
                    }
                } else if constexpr (std::is_floating_point_v<T>) {
                    const std::pair<const char*, T> values[] = {
                        {"_highest", FLT_MAX},
                        {"_lowest", -FLT_MAX},
                        {"_subnormal", std::numeric_limits<T>::denorm_min()},
                        {"_negativeZero", -0.0f}};
                    for (const auto& [suffix, v] : values) {
                        PlayerRecord r;
                        r.*ptr = v;
                        out.push_back({std::string(m.storedName) + suffix, r});
                    }
                }
            },
            m.field);
    }
    return out;
}

class StoredExtreme : public ::testing::TestWithParam<Extreme> {};

// A launch, a run with scores, misses and a game over, the clock moved past the countdown, the
// free coins, coins, a save and a second launch.
TEST_P(StoredExtreme, PlaysAndSavesWithoutUndefinedBehaviour) {
    SaveFolder folder;
    ASSERT_TRUE(SaveFile(folder.saveFile()).save(GetParam().record).ok());
    SaveFile save(folder.saveFile());
    ProgressGame g(&save);
    g.frames(2);
    main& m = g.game();
    m.resetAttemptsLeft();
    for (int i = 0; i < 3; ++i) m.incrementCurrentScore();
    while (m.decrementAttemptsLeft() > 0) {
    }
    m.showGameOver();
    g.seconds(1);
    g.world().clock().advanceLocalClock(4 * 3600);
    g.seconds(2);
    g.timer().giveUserFreeCoins();
    g.game().addCoin(1);
    g.seconds(1);
    g.game().restartGame();
    g.game().Save();
    g.launch();
    g.seconds(1);
    EXPECT_TRUE(storedRecord(folder.saveFile()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Progress, StoredExtreme, ::testing::ValuesIn(extremes()),
                         [](const auto& info) { return info.param.name; });

struct StartTime {
    const char* name;
    std::int64_t ticks;
    bool ready;  // the countdown has run out at once
};
void PrintTo(const StartTime& c, std::ostream* os) { *os << c.ticks << " ticks"; }

class StoredStartTime : public ::testing::TestWithParam<StartTime> {};

// Before the calendar (negative ticks): long ago, the coins are ready. Past its end: no clock
// can show it, so it is a fresh countdown from the launch, as an unset (0) start time is.
TEST_P(StoredStartTime, OutsideTheCalendarIsElapsedOrFresh) {
    const StartTime c = GetParam();
    SaveFolder folder;
    PlayerRecord r;
    r.freeCoinsStartTicks = c.ticks;
    ASSERT_TRUE(SaveFile(folder.saveFile()).save(r).ok());
    SaveFile save(folder.saveFile());
    ProgressGame g(&save);
    g.seconds(1.5);
    const std::int64_t now = g.world().clock().localTicks();
    const std::string shown = g.text("Canvas/MainMenu/2/0/Time");
    if (c.ready) {
        EXPECT_EQ(shown, "00:00:00");
    } else {
        EXPECT_EQ(shown.substr(0, 4), "02:5") << shown;
        EXPECT_NEAR(double(g.timer().getStartTime()), double(now), 5.0 * kTicksPerSecond);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Progress, StoredStartTime,
    ::testing::Values(StartTime{"Lowest", std::numeric_limits<std::int64_t>::min(), true},
                      StartTime{"MinusOne", -1, true}, StartTime{"CalendarStart", 1, true},
                      StartTime{"PastCalendarEnd", engine::Clock::kMaxLocalTicks + 1, false},
                      StartTime{"Highest", std::numeric_limits<std::int64_t>::max(), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tumbleseat::test
