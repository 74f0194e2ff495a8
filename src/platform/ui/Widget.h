#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/WidgetRect.h"

namespace engine {

struct Display;

enum class Axis { Horizontal, Vertical };

/// The rectangle of an interface object, laid out against its parent's rectangle (the nearest
/// ancestor with a Widget, or the canvas).
///
/// Layout space: reference pixels with the origin at the parent's lower-left corner and y up,
/// like common engines' interface layouts, so anchor (0, 0) is the lower-left corner and (1, 1)
/// the upper-right. Screen rectangles (`screenRect`, the draw list, pointer positions) are in
/// screen pixels with the origin top-left and y down.
///
/// The object's localScale (x, y) scales the widget and its children about its pivot, so an
/// animation can pulse it; the object's position and rotation are not used by widgets.
class Widget : public ComponentOf<Widget> {
public:
    const char* typeName() const override { return "Widget"; }
    void describe(Fields& f) override;

    /// Corners of the anchor box, as fractions (0..1) of the parent's rectangle.
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    /// The point the widget is placed and scaled by, as a fraction of its own size.
    Vec2 pivot{0.5f};
    /// Offset in reference pixels of the pivot from the same fraction of the anchor box.
    Vec2 anchoredPosition{0.0f};
    /// Size in reference pixels minus the size of the anchor box: the whole size when both
    /// anchors coincide, the margin (negative insets) when they stretch.
    Vec2 sizeDelta{100.0f};

    /// Anchors on the whole parent rectangle with no margin (a full-screen panel).
    void stretchToParent();

    /// The widget's rectangle in its own layout space: relative to its pivot, in reference
    /// pixels, y up, before its own scale. Only `size` is usually of interest. The forms
    /// without a display use `uiDisplay(world())`.
    WidgetRect rect(const Display& display) const;
    WidgetRect rect() const;
    /// Sets the size along one axis, in reference pixels, keeping the anchors and the pivot's
    /// place: only `sizeDelta` changes.
    void setSizeWithCurrentAnchors(Axis axis, float size, const Display& display);
    void setSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle on the canvas: reference pixels, origin at the canvas's lower-left corner,
    /// y up, with the scales of the object and its ancestors applied.
    WidgetRect canvasRect(const Display& display) const;
    /// The rectangle on the screen: screen pixels, origin top-left, y down. A widget outside
    /// any canvas lays out against an empty parent at the screen's origin, at scale 1.
    WidgetRect screenRect(const Display& display) const;
};

}  // namespace engine
