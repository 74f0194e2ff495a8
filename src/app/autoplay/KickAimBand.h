#pragma once
#include <map>

namespace tumbleseat {

/// A band of aim taps that land the chair: taps from `firstAim` to `lastAim` frames after
/// aiming opens, at each of which the same three neighbouring magnitudes land (`magnitude`
/// - 1 to `magnitude` + 1), so that a player whose aim or power is a little off still lands.
struct AimBand {
    int firstAim = 0;
    int lastAim = -1;
    int magnitude = 0;
    /// The frames of taps the band holds, when taps were tried every `aimStep` frames.
    int frames(int aimStep) const { return lastAim < firstAim ? 0 : lastAim - firstAim + aimStep; }
    double milliseconds(int aimStep) const { return frames(aimStep) * 1000.0 / 60.0; }
};

/// The widest such band (the earliest of equals) in landing trials keyed by aim frames x 100
/// + magnitude, a trial landing when its value is above 0, aims tried every `aimStep` frames.
AimBand widestAimBand(const std::map<int, int>& landed, int aimStep);

}  // namespace tumbleseat
