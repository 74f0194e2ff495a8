#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetRect.h"

namespace engine {

struct Display;
class World;

enum class UiDrawKind { Rect, RawImage, Text };

/// One thing the renderer draws over the 3D scene. Sizes are screen pixels, origin top-left,
/// y down.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Rect;
    WidgetRect rect;
    /// RGBA 0..1 with the tints of switched-off and pressed buttons already applied.
    Color color{1.0f};
    /// True inside a switched-off button; the colour already carries the dimming.
    bool dimmed = false;
    /// Rect and raw image: corner radius in screen pixels.
    float cornerRadius = 0.0f;
    /// Rect: how deep inside its edge it fades to clear, screen pixels; 0 = a solid fill.
    float fadeInward = 0.0f;
    /// Raw image: the renderer's texture id, 0 = none.
    std::uint32_t texture = 0;
    // Text only.
    std::string text;
    /// Height of a line in screen pixels.
    float fontSize = 0.0f;
    HorizontalAlignment alignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool bold = false;
    bool outline = false;
    Color outlineColor{0.0f};
    /// Screen pixels.
    float outlineWidth = 0.0f;
    /// The object that drew it (for debugging and the event log).
    std::uint64_t objectId = 0;
};

/// Every visible graphic of every active canvas, in draw order: canvases by sort order, then
/// parents before children, siblings in order. Invisible graphics (disabled, fully
/// transparent, empty text, empty rectangles) are left out. The list is a copy: it stays valid
/// whatever happens to the scene afterwards.
std::vector<UiDrawItem> collectUiDrawList(World& world, const Display& display);

}  // namespace engine
