// The free-coins countdown: its text, and the widget's way from counting to ready, collecting
// and a new countdown, with the local clock moved forward as a player's day would.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "app/runtime/HeadlessHost.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputSystem.h"
#include "support/ProgressFixture.h"

namespace tumbleseat::test {
namespace {

constexpr const char* kWidget = "Canvas/MainMenu/2";
constexpr const char* kButton = "Canvas/MainMenu/2/0";
constexpr const char* kTime = "Canvas/MainMenu/2/0/Time";
constexpr std::int64_t kThreeHours = 3 * 3600;

// ------------------------------------------------------------------ the text

struct Span {
    const char* name;
    std::int64_t ticks;
    const char* shown;
};
void PrintTo(const Span& c, std::ostream* os) { *os << c.ticks << " ticks"; }

class FormatRemaining : public ::testing::TestWithParam<Span> {};

TEST_P(FormatRemaining, HoursMinutesSecondsWithDaysInFront) {
    EXPECT_EQ(FreeCoinsTimer::formatRemaining(GetParam().ticks), GetParam().shown);
}

constexpr std::int64_t s(std::int64_t seconds) { return seconds * kTicksPerSecond; }

INSTANTIATE_TEST_SUITE_P(
    Progress, FormatRemaining,
    ::testing::Values(Span{"FractionDropped", s(2 * 3600 + 5 * 60 + 7) + 9'000'000, "02:05:07"},
                      Span{"Zero", 0, "00:00:00"}, Span{"ThreeHours", s(kThreeHours), "03:00:00"},
                      Span{"JustUnderADay", s(86400) - 1, "23:59:59"},
                      Span{"ADayAndASecond", s(86400 + 1), "1.00:00:01"},
                      Span{"TenDays", s(10 * 86400 + 3 * 3600), "10.03:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ the widget

// "H:MM:SS" (with an optional "D." in front) in seconds; -1 when it is not that form.
std::int64_t shownSeconds(const std::string& text) {
    long long d = 0, h = 0, m = 0, sec = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%lld.%lld:%lld:%lld%c", &d, &h, &m, &sec, &tail) == 4)
        return ((d * 24 + h) * 60 + m) * 60 + sec;
    if (std::sscanf(text.c_str(), "%lld:%lld:%lld%c", &h, &m, &sec, &tail) == 3)
        return (h * 60 + m) * 60 + sec;
    return -1;
}

class FreeCoinsWidget : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(save, nullptr); }

    std::int64_t now() { return g.world().clock().localTicks(); }
    // The seconds the countdown should show now, give or take the wall clock's progress.
    std::int64_t remainingSeconds() { return (g.timer().endTime() - now()) / kTicksPerSecond; }
    engine::Animator& widget() { return g.animator(kWidget); }
    engine::Button& button() { return g.button(kButton); }
    // The countdown looks at the clock once a second; 1.1 s of frames always holds a look.
    void becomeReady() {
        g.world().clock().advanceLocalClock(double(kThreeHours));
        g.seconds(1.1);
    }

    SaveFolder folder;
    std::unique_ptr<SaveFile> save = openSaveFile(folder.path().string());
    ProgressGame g{save.get()};
};

TEST_F(FreeCoinsWidget, FreshInstallStartsAFullThreeHourCountdown) {
    const std::string shown = g.text(kTime);
    EXPECT_TRUE(shown == "03:00:00" || shown == "02:59:59") << shown;
    EXPECT_FALSE(button().interactable);
    EXPECT_FALSE(widget().enabled());
    EXPECT_EQ(g.timer().endTime(), g.timer().getStartTime() + s(kThreeHours));
    EXPECT_GT(g.timer().getStartTime(), now() - s(5));

    // Ten seconds short of three hours: still counting; ten seconds later: ready.
    g.world().clock().advanceLocalClock(double(kThreeHours - 10));
    g.seconds(1.1);
    const std::int64_t left = shownSeconds(g.text(kTime));
    EXPECT_GE(left, 7);
    EXPECT_LE(left, 10);
    EXPECT_FALSE(button().interactable);
    g.world().clock().advanceLocalClock(10.0);
    g.seconds(1.1);
    EXPECT_EQ(g.text(kTime), "00:00:00");
    EXPECT_TRUE(button().interactable);
}

TEST_F(FreeCoinsWidget, CountingRefreshesTheTextOnceASecond) {
    g.world().clock().advanceLocalClock(60.0);
    const std::string before = g.text(kTime);
    g.frames(1);
    EXPECT_EQ(g.text(kTime), before) << "the text should wait for its second";
    g.seconds(1.1);
    const std::int64_t shown = shownSeconds(g.text(kTime));
    EXPECT_GE(shown, remainingSeconds() - 1);
    EXPECT_LE(shown, remainingSeconds() + 1);
    EXPECT_LE(shown, kThreeHours - 60);
    EXPECT_FALSE(button().interactable);
}

TEST_F(FreeCoinsWidget, ThreeHoursLaterTheButtonIsReadyAndJumps) {
    becomeReady();
    EXPECT_EQ(g.text(kTime), "00:00:00");
    EXPECT_TRUE(button().interactable);
    EXPECT_TRUE(widget().enabled());
    EXPECT_EQ(widget().currentStateName(), "Jumping");
    // Ready is where the countdown stops: the text stays.
    g.world().clock().advanceLocalClock(3600.0);
    g.seconds(2.0);
    EXPECT_EQ(g.text(kTime), "00:00:00");
}

// The end of the countdown is due at this very moment: that is ready, not one more second.
// (The wall clock cannot be held, so the span the countdown sees is 0 or a hair below.)
TEST_F(FreeCoinsWidget, AnEndDueNowCountsAsReady) {
    g.timer().setStartTime(now() - FreeCoinsTimer::kPeriodTicks);
    g.timer().startTimer();
    EXPECT_EQ(g.text(kTime), "00:00:00");
    EXPECT_TRUE(button().interactable);
}

TEST_F(FreeCoinsWidget, HalfAMinuteShortIsNotReady) {
    g.timer().setStartTime(now() - FreeCoinsTimer::kPeriodTicks + s(30));
    g.timer().startTimer();
    const std::int64_t shown = shownSeconds(g.text(kTime));
    EXPECT_GE(shown, 28);
    EXPECT_LE(shown, 29);
    EXPECT_FALSE(button().interactable);
}

TEST_F(FreeCoinsWidget, TappingCollectsFiveCoinsAndTheHookStartsANewSavedCountdown) {
    becomeReady();
    const std::int64_t firstStart = g.timer().getStartTime();
    ASSERT_TRUE(g.runtime().input().click(g.object(kButton)));
    g.frames(2);
    EXPECT_FALSE(button().interactable);
    EXPECT_EQ(widget().currentStateName(), "Collect");
    EXPECT_EQ(g.game().getCoinsQuantity(), 5);
    EXPECT_EQ(g.text("Canvas/CoinsIndicator/1"), "5");
    // Still collecting: no new countdown yet, nothing saved yet.
    EXPECT_EQ(g.timer().getStartTime(), firstStart);
    EXPECT_FALSE(std::filesystem::exists(folder.saveFile()));
    // A second tap while collecting gives nothing.
    g.runtime().input().click(g.object(kButton));
    g.frames(2);
    EXPECT_EQ(g.game().getCoinsQuantity(), 5);

    g.seconds(1.0);
    EXPECT_FALSE(widget().enabled());
    EXPECT_FALSE(button().interactable);
    const std::int64_t restart = g.timer().getStartTime();
    EXPECT_LE(restart, now());
    EXPECT_GT(restart, now() - s(5));
    const auto stored = storedRecord(folder.saveFile());
    ASSERT_TRUE(stored.has_value()) << "the new countdown was not saved";
    EXPECT_EQ(stored->freeCoinsStartTicks, restart);
    EXPECT_EQ(stored->storedCoins, 2.5f);
    const std::int64_t shown = shownSeconds(g.text(kTime));
    EXPECT_GE(shown, kThreeHours - 2);
    EXPECT_LE(shown, kThreeHours);

    // And the next free coins come three hours after that.
    becomeReady();
    EXPECT_TRUE(button().interactable);
    EXPECT_EQ(widget().currentStateName(), "Jumping");
}

// The countdown lives only in the menu: a throw hides it and ends it; the restart after the
// run shows it again with a fresh countdown step.
TEST_F(FreeCoinsWidget, RunsOnlyWhileTheMenuShowsIt) {
    HeadlessHost host(g.runtime(), isPlayArea);
    const auto at = host.playAreaPoint();
    ASSERT_TRUE(at.has_value());
    engine::GameObject& timerObject = g.object(kButton);
    // A press on the play area starts the throw, and the menu goes away.
    host.pointerDown(*at);
    g.frames(2);
    ASSERT_EQ(g.game().state, kInRun);
    EXPECT_FALSE(timerObject.activeInHierarchy());
    const std::string hidden = g.text(kTime);

    g.world().clock().advanceLocalClock(double(kThreeHours));
    g.seconds(1.5);
    EXPECT_EQ(g.text(kTime), hidden) << "a hidden countdown should not run";
    EXPECT_FALSE(button().interactable);

    host.pointerUp(*at);
    g.frames(1);
    g.game().restartGame();
    EXPECT_TRUE(timerObject.activeInHierarchy());
    g.frames(1);
    EXPECT_EQ(g.text(kTime), "00:00:00");
    EXPECT_TRUE(button().interactable);
}

}  // namespace
}  // namespace tumbleseat::test
