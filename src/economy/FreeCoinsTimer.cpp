#include "economy/FreeCoinsTimer.h"

#include <algorithm>
#include <cstdio>

#include "game/Main.h"
#include "game/save/PlayerRecord.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

void FreeCoinsTimer::describe(engine::Fields& f) {
    f.add("startTime", startTime_);
    f.add("endTime", endTime_);
    f.sequence("startCoinsTimer", [this](const engine::SequenceArg&) { return startCoinsTimer(); });
}

void FreeCoinsTimer::start() { oneSecond_.emplace(1.0); }

// A start time comes from the save file, so it can be anything an int64 holds. One before the
// calendar's start (negative ticks) can only mean long ago: the countdown has run out. One past
// the calendar's end cannot be a reading of any clock: it is treated as unset, a fresh
// countdown from now, as a stored 0 is. Within the calendar the time is kept as stored, even
// in the future (a clock set back shows a longer span, as it should). Either way the end below
// stays far from int64's limits.
void FreeCoinsTimer::setStartTime(std::int64_t ticks) {
    if (ticks > engine::Clock::kMaxLocalTicks) ticks = world().clock().localTicks();
    if (ticks < 0) ticks = -kPeriodTicks;
    startTime_ = ticks;
    endTime_ = ticks + kPeriodTicks;
}

void FreeCoinsTimer::onRecordLoaded(const PlayerRecord* record) {
    // No countdown stored (a first start, or a file from before the countdown) starts one now.
    const std::int64_t stored = record ? record->freeCoinsStartTicks : 0;
    setStartTime(stored != 0 ? stored : world().clock().localTicks());
}

void FreeCoinsTimer::onRecordSaving(PlayerRecord& record) {
    record.freeCoinsStartTicks = startTime_;
}

void FreeCoinsTimer::onPlayPress() { object().setActive(false); }

void FreeCoinsTimer::onRestart() { object().setActive(true); }

void FreeCoinsTimer::startTimer() { startSequence("startCoinsTimer"); }

void FreeCoinsTimer::restartFreeCoinsTimer() {
    setStartTime(world().clock().localTicks());
    if (main* m = main::find(world())) m->Save(SaveCause::FreeCoins);
    startSequence("startCoinsTimer");
}

void FreeCoinsTimer::giveUserFreeCoins() {
    if (auto* button = object().getComponent<engine::Button>()) button->interactable = false;
    if (engine::GameObject* parent = object().parent())
        if (auto* a = parent->getComponent<engine::Animator>()) a->setTrigger("earn_coins");
    if (main* m = main::find(world())) m->giveFreeCoins();
}

std::string FreeCoinsTimer::formatRemaining(std::int64_t ticks) {
    const std::int64_t total = std::max<std::int64_t>(ticks, 0) / 10'000'000;
    const std::int64_t days = total / 86400;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld",
                  static_cast<long long>(total % 86400 / 3600),
                  static_cast<long long>(total % 3600 / 60), static_cast<long long>(total % 60));
    return days > 0 ? std::to_string(days) + "." + buf : std::string(buf);
}

engine::Sequence FreeCoinsTimer::startCoinsTimer() {
    for (;;) {
        // Both terms lie in [-kPeriodTicks, kMaxLocalTicks + kPeriodTicks]: no overflow.
        const std::int64_t remaining = endTime_ - world().clock().localTicks();
        if (remaining <= 0) {
            if (remainingTime) remainingTime->text = "00:00:00";
            if (engine::GameObject* parent = object().parent())
                if (auto* a = parent->getComponent<engine::Animator>()) {
                    a->setEnabled(true);
                    a->setTrigger("jumping_coins");
                }
            if (auto* button = object().getComponent<engine::Button>()) button->interactable = true;
            co_return;
        }
        if (remainingTime) remainingTime->text = formatRemaining(remaining);
        // Before the start step the one-second wait does not exist yet: one frame it is.
        if (oneSecond_)
            co_await *oneSecond_;
        else
            co_await nextFrame_;
    }
}

}  // namespace tumbleseat
