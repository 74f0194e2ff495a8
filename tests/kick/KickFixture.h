#pragma once
// The kick mode as a player meets it: the game scene switched to kick mode as its mode button
// leaves it, and taps on the play area.
#include <functional>

#include "support/GameFixture.h"
#include "kick/KickModeManager.h"

namespace tumbleseat::test {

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
