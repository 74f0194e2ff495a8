#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace engine {

class TextRasterizer;

/// The size the renderer gives a text: the same font file (the display font, else the
/// interface font) and the same line breaking, for layouts that must fit their text and for
/// the checks that they do. Not thread-safe.
class TextMeasure {
public:
    /// Opens the renderer's font; null, with a message on stderr, when none is installed.
    static std::unique_ptr<TextMeasure> open();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    /// Width and height in pixels of `text` (lines broken at '\n') drawn at `pixelSize`,
    /// without the outline's padding. (0, 0) for empty text.
    Vec2 size(const std::string& text, int pixelSize);

private:
    explicit TextMeasure(std::unique_ptr<TextRasterizer> rasterizer);
    std::unique_ptr<TextRasterizer> rasterizer_;
};

/// The font file the renderer draws with: the display font, else the interface font, from
/// the system's font folders; nothing (and a message on stderr) when neither is installed.
std::optional<std::string> rendererFontFile();

}  // namespace engine
