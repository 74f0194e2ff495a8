#pragma once

#include "platform/render/Image.h"

namespace engine {

/// Bakes a text's outline into its bitmap once, so that drawing it costs one texture tap a
/// pixel instead of the thirty-two a ring of filtered taps takes: the red channel becomes the
/// ring's coverage, the strongest glyph alpha found sixteen directions round each pixel at
/// `radiusPx` and half of it (the same taps the interface shader used to take per frame, at
/// texel centres), and alpha keeps the glyph's own coverage. Expects RGBA; an image of
/// another kind, or a radius not above zero, is left alone.
void bakeOutline(Image& text, float radiusPx);

}  // namespace engine
