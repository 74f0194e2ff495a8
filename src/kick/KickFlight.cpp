/*
 * Drag-free flight sums: a meter position gives a launch speed, kickFlight splits it and finds the
 * fall time, and flightSpin spreads a turn over that time.
 */
#include "kick/KickFlight.h"

#include <algorithm>
#include <cmath>

namespace tumbleseat {

float chairLaunchSpeed(int magnitude) { return float(magnitude - 7) * 0.5f + 7.0f; }

float bossLaunchSpeed(int magnitude) { return (float(magnitude) - 7.0f) * 0.5f + 8.1f; }

KickFlight kickFlight(float tempMagnitude, float angle, float yDelta) {
    KickFlight f;
    f.tempMagnitude = tempMagnitude;
    f.Fx = tempMagnitude * std::cos(angle);
    f.Fy = tempMagnitude * std::sin(angle);
    f.sqrtArg = f.Fy * f.Fy + yDelta * 19.62f;
    // The later root is the way down: Fy 4.905 with yDelta 0 gives -9.81 / -9.81 = 1 s.
    f.flightTime = f.sqrtArg >= 0 ? (-f.Fy - std::sqrt(f.sqrtArg)) / -9.81f : f.Fy / 9.81f;
    return f;
}

float chairTurn(float yDelta) {
    if (yDelta < 6.0f) return 5.5f;
    if (yDelta == 6.0f) return 5.55f;
    return 5.6f;
}

float followCameraHeight(float nextPlatformY) { return std::min(nextPlatformY + 2.0f, 7.5f); }

float flightSpin(float turn, float flightTime) {
    // Negated so that a NaN time also gives no spin.
    if (!(flightTime >= kShortestFlight)) return 0.0f;
    return -turn / flightTime;
}

}  // namespace tumbleseat
