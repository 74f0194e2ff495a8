#pragma once
#include "platform/core/Math.h"

namespace engine {

/// Pointer id of the mouse (and of the automation script's taps); fingers use their slot
/// index 0, 1, 2... as the window hands them out.
inline constexpr int kMousePointer = -1;

/// A press, drag or release as the behaviours of the pressed widget receive it. Positions in
/// screen pixels, origin top-left, y down: dragging the finger down gives a positive delta.y.
struct PointerEvent {
    /// Where the pointer is now.
    Vec2 position{0.0f};
    /// Movement since the previous event of this pointer (zero for a press).
    Vec2 delta{0.0f};
    /// Where the press happened.
    Vec2 pressPosition{0.0f};
    int pointerId = kMousePointer;
};

}  // namespace engine
