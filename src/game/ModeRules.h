#pragma once
#include "game/ThrowOutlook.h"
#include "platform/core/Sequence.h"

namespace engine {
class GameObject;
}

namespace tumbleseat {

/// One mode's own rules: how the mode comes in and goes, and what its press, release, retry and
/// restart do. The controller picks the rules of `main::mode` from its mode table; what every
/// mode shares (the menu, the state, scores, attempts, the game-over routine) stays with the
/// controller and the chair input.
class ModeRules {
public:
    virtual ~ModeRules() = default;

    /// A mode button's switch into this mode from `from`, right after `leave` of `from`: shows
    /// the mode's set and starts its slide and the camera's move to the mode's viewpoint. The
    /// switch ends (`main::allowModeChange` back on) where the mode says.
    virtual void enter(int from) = 0;
    /// A mode button's switch out of this mode toward `to`: hides or slides away the mode's set.
    virtual void leave(int to) = 0;
    /// The slide of the mode's set in (coming from `other`) or out (going toward `other`),
    /// with the camera's move where the switch makes one; -1 for any mode the slide does not
    /// tell apart. A mode with no set to slide ends at once.
    virtual engine::Sequence slide(bool /*in*/, int /*other*/) { co_return; }

    /// A play press: the menu and the countdown are hidden already, the state moves to "in
    /// run" right after.
    virtual void press() = 0;
    /// The lift of the finger that ends a hold; the chair input has already locked the touch.
    virtual void release() = 0;
    /// Puts the mode back for another attempt in the same run (after extra attempts).
    virtual void retry() = 0;
    /// The mode's part of the return to the menu after a run.
    virtual void restart() = 0;
    /// The system took the finger away before it lifted (the window lost focus mid-hold): by
    /// default the same as a release.
    virtual void cancelHold() { release(); }
    /// What the player threw last (the chair, the bottle), for effects at where it ends; null
    /// when the mode throws nothing of its own.
    virtual engine::GameObject* thrownObject() const { return nullptr; }
    /// Where the throw should end (the chair below, the next stair, the target), for a marker
    /// that shows the newcomer; null when the mode marks nothing.
    virtual engine::GameObject* landingTarget() const { return nullptr; }
    /// The throw in flight as a watcher sees it; never read by a rule.
    virtual ThrowOutlook throwOutlook() const { return ThrowOutlook::Open; }
    /// Points a success scores.
    virtual int pointsForSuccess() const { return 1; }
    /// The exit prompt holds the mode's own touch input while it shows (true), and gives it
    /// back once it is dismissed (false).
    virtual void holdInput(bool /*held*/) {}
};

}  // namespace tumbleseat
