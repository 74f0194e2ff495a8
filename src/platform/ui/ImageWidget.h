#pragma once
#include "platform/ui/Graphic.h"

namespace engine {

/// A plain coloured rectangle, rounded when `cornerRadius` > 0 (the buttons' look).
class ImageWidget : public ComponentOf<ImageWidget, Graphic> {
public:
    /// The scene and the script know it as "Image".
    const char* typeName() const override { return "Image"; }
    void describe(Fields& f) override { describeGraphic(f); }
    /// Radius of the rounded corners in reference pixels.
    float cornerRadius = 0.0f;
    /// When > 0, the rectangle is solid at its edge (and in the corners its rounding cuts off)
    /// and fades to clear this many reference pixels inside it: a screen-filling one darkens
    /// toward the screen's edges and most in its corners.
    float fadeInward = 0.0f;
};

}  // namespace engine
