#pragma once
// The kick mode as a player meets it: the game scene switched to kick mode as its mode button
// leaves it, and taps on the play area.
#include <functional>

#include "kick/KickModeManager.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {

/// The middle of the first stage's aim band (`tumbleseat --autoplay kick`): frames from the
/// opening of aiming to the aim tap, and from the opening of the meter to the magnitude tap,
/// which fixes 9 (8 and 10 land there too); the boss follows with the same magnitude.
inline constexpr int kKickBandAim = 66;
inline constexpr int kKickBandMeter = 32;

class KickFixture : public GameFixture {
public:
    explicit KickFixture(std::uint64_t seed = 1);

    KickModeManager& kick();
    /// The scene as the kick mode's button leaves it: the kick group shown, the camera at the
    /// kick viewpoint, the flicked chair and the stack's bottom chair hidden, mode 4 with four
    /// attempts.
    void enterKickMode();
    /// A touch that begins and ends on the play area (two frames).
    void tap();
    /// Frames until `done` holds; false when it did not within `seconds`.
    bool runUntil(const std::function<bool()>& done, double seconds);
    /// The opening tap, then an aim tap after `aimFrames` and a magnitude tap after
    /// `magnitudeFrames` more (frames counted from the tap before).
    void kickChair(int aimFrames, int magnitudeFrames);
};

}  // namespace tumbleseat::test
