#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct Display;
class World;

/// The root of a tree of interface widgets. The layout is written in reference pixels (a
/// portrait 1080 x 1920 screen by default) and scaled to the real display. Widgets below the
/// canvas object lay out against the whole canvas; the canvas object's own Widget, if any, is
/// ignored. A canvas below another canvas is not a root: it only groups widgets. Final: the
/// interface's walks find canvases by their exact class.
class Canvas final : public ComponentOf<Canvas> {
public:
    const char* typeName() const override { return "Canvas"; }
    void describe(Fields& f) override;

    /// The screen size the layout was designed for, in reference pixels (both > 0).
    Vec2 referenceResolution{1080.0f, 1920.0f};
    /// How the scale follows the display: 0 matches the width, 1 the height, values between
    /// blend the two logarithmically (0.5: the geometric mean of both ratios).
    float matchWidthOrHeight = 0.0f;
    /// Fit the whole reference screen inside the display, whatever its shape: the scale is
    /// the smaller of the two ratios, and the canvas grows along the other side. Overrides
    /// `matchWidthOrHeight`.
    bool fitWithin = false;
    /// Canvases draw in ascending order (ties: scene order); later ones are on top and take
    /// the pointer first.
    int sortOrder = 0;

    /// Screen pixels per reference pixel on this display (1 with a message when the display
    /// or the reference resolution is empty).
    float scaleFactor(const Display& display) const;
    /// The canvas's own size in reference pixels: the display size divided by the scale.
    Vec2 size(const Display& display) const;
};

/// The display the front-end provided to the world (`world.provide<Display>`), or the
/// headless portrait default when there is none. The reference lives as long as the provider.
const Display& uiDisplay(const World& world);

}  // namespace engine
