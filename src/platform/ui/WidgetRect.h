#pragma once
#include "platform/core/Math.h"

namespace engine {

/// An axis-aligned rectangle: its lowest corner and its size (never negative once laid out).
/// The space it is in (reference pixels with y up, or screen pixels with y down) is stated by
/// whoever returns it.
struct WidgetRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    /// Edges on the low side count as inside, on the high side as outside, so two rects that
    /// share an edge never both contain a point on it.
    bool contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

}  // namespace engine
