#include "economy/FreeCoinsTimer.h"

namespace tumbleseat {

void FreeCoinsTimer::describe(engine::Fields& f) {
    f.add("startTime", startTime_);
    f.add("endTime", endTime_);
}

void FreeCoinsTimer::setStartTime(std::int64_t ticks) {
    startTime_ = ticks;
    endTime_ = ticks + kPeriodTicks;
}

}  // namespace tumbleseat
