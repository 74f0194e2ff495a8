#pragma once
#include "platform/core/Math.h"

namespace engine {

/// Where a touch is in its life. A touch is Began in the frame of its press, Moved or
/// Stationary in the frames it is held, Ended (or Canceled) in the frame of its release, and
/// gone in the frame after.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger (or the mouse, emulated as a touch) as the current frame sees it.
struct Touch {
    /// The pointer id: the finger's slot index, or kMousePointer for the mouse.
    int fingerId = 0;
    /// Screen pixels, origin top-left, y down.
    Vec2 position{0.0f};
    /// Movement in screen pixels during this frame.
    Vec2 delta{0.0f};
    TouchPhase phase = TouchPhase::Canceled;
};

/// Keys the game reads. The values are the key codes the game is written against.
/// Keys the game reads: the back key (code 27), the default control of a screen (Enter), the
/// sound switch (M).
enum class Key { Back = 27, Confirm = 13, SoundSwitch = 'm' };

}  // namespace engine
