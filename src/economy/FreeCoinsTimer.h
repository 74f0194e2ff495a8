#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace tumbleseat {

/// The free-coins countdown on the menu's free-coins button: every 3 hours of local time the
/// button gives 5 coins.
class FreeCoinsTimer : public engine::BehaviourOf<FreeCoinsTimer> {
public:
    const char* typeName() const override { return "FreeCoinsTimer"; }
    void describe(engine::Fields& f) override;

    /// 3 hours in ticks (100 ns).
    static constexpr std::int64_t kPeriodTicks = 108'000'000'000;

    /// Ticks of local time at which the current countdown began.
    void setStartTime(std::int64_t ticks);
    std::int64_t getStartTime() const { return startTime_; }
    std::int64_t endTime() const { return endTime_; }

private:
    std::int64_t startTime_ = 0;
    std::int64_t endTime_ = kPeriodTicks;
};

}  // namespace tumbleseat
