#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/RunListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"

namespace engine {
class Text;
}

namespace tumbleseat {

/// The free-coins countdown on the menu's free-coins button: every 3 hours of local time the
/// button gives 5 coins. The button's parent carries the widget's animation.
class FreeCoinsTimer : public engine::BehaviourOf<FreeCoinsTimer>, public RunListener {
public:
    const char* typeName() const override { return "FreeCoinsTimer"; }
    void describe(engine::Fields& f) override;

    /// 3 hours in ticks (100 ns).
    static constexpr std::int64_t kPeriodTicks = 108'000'000'000;

    /// The countdown's text, scene-set.
    engine::Text* remainingTime = nullptr;

    void start() override;
    /// Every activation starts a fresh countdown.
    void onEnable() override { startTimer(); }

    /// Ticks of local time at which the current countdown began; the end follows 3 hours later.
    void setStartTime(std::int64_t ticks);
    std::int64_t getStartTime() const { return startTime_; }
    std::int64_t endTime() const { return endTime_; }

    // The countdown's start time lives in the save file; the countdown hides during a run.
    void onRecordLoaded(const PlayerRecord* record) override;
    void onRecordSaving(PlayerRecord& record) override;
    void onPlayPress() override;
    void onRestart() override;

    void startTimer();
    /// A new countdown from now; saves the player record.
    void restartFreeCoinsTimer();
    /// The button's tap: switch it off, play the collection, give the coins.
    void giveUserFreeCoins();
    engine::Sequence startCoinsTimer();

    /// "HH:MM:SS" of a span of ticks, with "D." in front from a day on; fractions dropped.
    static std::string formatRemaining(std::int64_t ticks);

private:
    std::optional<engine::WaitSeconds> oneSecond_;
    engine::WaitNextFrame nextFrame_;
    std::int64_t startTime_ = 0;
    std::int64_t endTime_ = kPeriodTicks;
};

}  // namespace tumbleseat
