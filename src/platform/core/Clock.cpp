#include "platform/core/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;

std::int64_t daysFromCivil(int y, int m, int d) {
    // Howard Hinnant's algorithm, shifted to count from 0001-01-01.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t unixDays = std::int64_t(era) * 146097 + std::int64_t(doe) - 719468;
    return unixDays + kDaysToUnixEpoch;
}
}  // namespace

std::int64_t ticksFromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = daysFromCivil(year, month, day);
    return ((days * 24 + hour) * 60 + minute) * 60 * kTicksPerSecond +
           std::int64_t(second) * kTicksPerSecond;
}

void Clock::setTimeScale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        std::fprintf(stderr, "Clock: ignoring time scale %f\n", scale);
        return;
    }
    timeScale_ = scale;
}

void Clock::beginFrame(double unscaledDelta) {
    unscaledDelta = std::max(0.0, unscaledDelta);
    unscaledTime_ += unscaledDelta;
    frameDelta_ = static_cast<float>(std::min(unscaledDelta, kMaxFrameDelta) * timeScale_);
    gameTime_ += std::min(unscaledDelta, kMaxFrameDelta) * timeScale_;
    ++frameCount_;
}

// The offset is kept within [-kMaxLocalTicks, kMaxLocalTicks] and the device's reading within
// [0, kMaxLocalTicks], so their sum cannot overflow.
std::int64_t Clock::localTicks() const {
    const std::int64_t reading = frozenReading_ >= 0 ? frozenReading_ : deviceTicks();
    return std::clamp<std::int64_t>(reading + localOffsetTicks_, 0, kMaxLocalTicks);
}

void Clock::setLocalTicks(std::int64_t ticks) {
    const std::int64_t reading = frozenReading_ >= 0 ? frozenReading_ : deviceTicks();
    // Both lie within [0, kMaxLocalTicks], so the difference fits the offset's range.
    localOffsetTicks_ = std::clamp<std::int64_t>(ticks, 0, kMaxLocalTicks) - reading;
}

void Clock::freezeLocalClock() {
    if (frozenReading_ < 0) frozenReading_ = deviceTicks();
}

std::int64_t Clock::deviceTicks() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const auto sub = duration_cast<nanoseconds>(now.time_since_epoch()) % seconds(1);
    const std::int64_t base = ticksFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                             local.tm_hour, local.tm_min, local.tm_sec);
    return std::clamp<std::int64_t>(base + sub.count() / 100, 0, kMaxLocalTicks);
}

void Clock::advanceLocalClock(double seconds) {
    if (!std::isfinite(seconds)) {
        std::fprintf(stderr, "Clock: ignoring a local clock jump of %f s\n", seconds);
        return;
    }
    // In double first: seconds * ticks may be far outside int64, which llround cannot take.
    constexpr double kMax = double(kMaxLocalTicks);
    const auto ticks = static_cast<std::int64_t>(
        std::round(std::clamp(seconds * double(kTicksPerSecond), -kMax, kMax)));
    // Both terms lie within about +-3.2e18, so their sum fits int64 before it is clamped.
    localOffsetTicks_ =
        std::clamp<std::int64_t>(localOffsetTicks_ + ticks, -kMaxLocalTicks, kMaxLocalTicks);
}

}  // namespace engine
