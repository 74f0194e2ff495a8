#pragma once

#include "platform/render/Image.h"

namespace engine {

/// A rasterised text (RGBA, its coverage in alpha) as the interface draws it: its coverage in
/// one channel, or, with an outline of `radiusPx` above zero, two, the second the outline's
/// coverage baked once, so that drawing it costs one texture tap a pixel instead of the
/// thirty-two a ring of filtered taps takes every frame. The ring is the strongest glyph
/// coverage found sixteen directions round each texel centre at the radius and at half of it.
/// Anything but RGBA gives an empty image.
Image textCoverage(const Image& text, float radiusPx);

}  // namespace engine
