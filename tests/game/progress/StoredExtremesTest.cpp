// A save file is input from outside: every stored number may hold the ends of its type. None of
// them may lead the game into undefined behaviour (the sanitizer build aborts on signed overflow
// and on float-to-int casts out of range), and a start time outside the calendar is treated as the
// countdown's own cases.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>
#include <ostream>
#include <type_traits>
#include <variant>

#include "game/save/PlayerRecordLayout.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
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
    ASSERT_TRUE(SaveFile(folder.saveFile()).save(GetParam().record, SaveCause::Quit).ok());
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
    g.game().Save(SaveCause::Quit);
    g.launch();
    g.seconds(1);
    EXPECT_TRUE(storedRecord(folder.saveFile()).has_value());
}

INSTANTIATE_TEST_SUITE_P(Progress, StoredExtreme, ::testing::ValuesIn(extremes()),
                         [](const auto& info) { return info.param.name; });

// Stored coins whose count (twice the stored value) is beyond an int, or infinite once doubled:
// the indicator and the quantity stop at the ends of the int range, ordinary amounts show as
// ever, and a run to its game over saves the stored value untouched.
struct StoredCoins {
    const char* name;
    float stored;
    int quantity;
    const char* shown;
};
void PrintTo(const StoredCoins& c, std::ostream* os) { *os << c.stored << " stored"; }

class StoredCoinsShown : public ::testing::TestWithParam<StoredCoins> {};

TEST_P(StoredCoinsShown, ClampedToTheIntRangeAndSavedAsTheyWere) {
    const StoredCoins c = GetParam();
    SaveFolder folder;
    PlayerRecord r;
    r.storedCoins = c.stored;
    ASSERT_TRUE(SaveFile(folder.saveFile()).save(r, SaveCause::Quit).ok());
    SaveFile save(folder.saveFile());
    GameFixture g(1, &save);
    EXPECT_EQ(g.game().getCoinsQuantity(), c.quantity);
    EXPECT_EQ(g.object("Canvas/CoinsIndicator/1").getComponent<engine::Text>()->text, c.shown);
    ASSERT_EQ(g.play("hold 0\nuntil InputControl.touchAllowed == true timeout 5\n"
                     "hold 0\nuntil InputControl.touchAllowed == true timeout 5\n"
                     "hold 0\nuntil main.state == 2 timeout 5\n"
                     "expect main.coinsQuantity == " +
                     std::to_string(c.quantity) + "\n"),
              0);
    const auto stored = storedRecord(folder.saveFile());
    ASSERT_TRUE(stored.has_value()) << "the game over was not saved";
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stored->storedCoins),
              std::bit_cast<std::uint32_t>(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Progress, StoredCoinsShown,
    ::testing::Values(
        StoredCoins{"Highest", FLT_MAX, INT_MAX, "2147483647"},
        StoredCoins{"Lowest", -FLT_MAX, INT_MIN, "-2147483648"},
        StoredCoins{"TenBillion", 1e10f, INT_MAX, "2147483647"},
        // 2^31 coins, the first count past an int, and the last float count below it.
        StoredCoins{"TwoToThe31", 1073741824.0f, INT_MAX, "2147483647"},
        StoredCoins{"LastBelowTwoToThe31", 1073741760.0f, 2147483520, "2147483520"},
        StoredCoins{"MinusTwoToThe31", -1073741824.0f, INT_MIN, "-2147483648"},
        // Twelve and a half: the quantity truncates, the indicator rounds half away from zero.
        StoredCoins{"Ordinary", 6.25f, 12, "13"}),
    [](const auto& info) { return std::string(info.param.name); });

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
    ASSERT_TRUE(SaveFile(folder.saveFile()).save(r, SaveCause::Quit).ok());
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
