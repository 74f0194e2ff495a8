#pragma once
/// Layout arithmetic shared by widgets, hit testing and the draw list (internal to the
/// interface layer).
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/WidgetRect.h"

namespace engine {

class Canvas;
class GameObject;
class Widget;
struct Display;

/// Maps an object's local layout space (origin at its pivot, reference pixels, y up) to canvas
/// space: canvas = offset + scale * local.
struct UiFrame {
    Vec2 offset{0.0f};
    Vec2 scale{1.0f};
    /// The object's rectangle in its local space.
    WidgetRect local;
};

/// How canvas space maps to the screen.
struct UiSpace {
    float scaleFactor = 1.0f;
    /// Canvas size in reference pixels.
    Vec2 canvasSize{0.0f};
};

/// The topmost canvas on the object's path to its root (the object itself included), or null.
Canvas* rootCanvasOf(const GameObject& object);

UiFrame canvasFrame(const Canvas& canvas, const Display& display);
UiSpace canvasSpace(const Canvas& canvas, const Display& display);
/// The frame of a widget laid out in its parent's frame; `scale` is the object's own (x, y).
UiFrame childFrame(const UiFrame& parent, const Widget& widget, Vec2 scale);
/// The frame an object's widget lays out against: its nearest ancestor with a widget, or the
/// canvas. Without a canvas, an empty frame.
UiFrame parentFrameOf(const GameObject& object, const Display& display);
/// The object's own frame (the canvas's for the canvas object; the parent's for an object
/// without a widget).
UiFrame frameOf(const GameObject& object, const Display& display);

/// The frame's rectangle in canvas space (y up).
WidgetRect toCanvasRect(const UiFrame& frame);
/// A canvas-space rectangle in screen pixels (origin top-left, y down).
WidgetRect toScreenRect(const WidgetRect& canvasRect, const UiSpace& space);

}  // namespace engine
