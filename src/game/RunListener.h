#pragma once
#include "platform/core/Math.h"

namespace tumbleseat {

struct PlayerRecord;

/// A part of the game above the controller that takes part in its steps: it registers with
/// the controller (`main::addListener`), which calls it at these points, in registration order.
class RunListener {
public:
    /// The save file was read: the record, or null on a first start.
    virtual void onRecordLoaded(const PlayerRecord* /*record*/) {}
    /// A save is being written: add what this part keeps.
    virtual void onRecordSaving(PlayerRecord& /*record*/) {}
    /// A play press hid the menu.
    virtual void onPlayPress() {}
    /// A press on the play area during a run while the mode takes none (the throw before is
    /// still being judged, or the next one is being set up): it does nothing, as the rules say,
    /// but the player should see that it was felt. `at` in pixels, origin top-left.
    virtual void onPressRefused(engine::Vec2 /*at*/) {}
    /// The menu came back after a run.
    virtual void onRestart() {}
    /// Free coins were given.
    virtual void onFreeCoins() {}
    /// A success scored, at the moment the mode judged it.
    virtual void onScored() {}
    /// A failure cost an attempt (or found none left), at the moment the mode judged it.
    virtual void onAttemptLost() {}
    /// The game-over routine ran; `newBest` when the run beat the mode's best.
    virtual void onGameOver(bool /*newBest*/) {}
    /// The run went on from the game-over screen after the extra-attempts video.
    virtual void onRunContinued() {}
    /// The next chair was bought (its price is already taken).
    virtual void onChairBought() {}
    /// The colours track was completed: its reward colour goes on the chair.
    virtual void onColourReward() {}
    /// The back key went down: true when this part took it (a sheet it closed).
    virtual bool onBackKey() { return false; }

protected:
    ~RunListener() = default;
};

}  // namespace tumbleseat
