#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

namespace engine {

/// Rasterised text: white RGBA pixels whose alpha is the glyph coverage, with `padding`
/// transparent pixels on every side (room for outlines). Rows top-down.
struct TextBitmap {
    Image image;        ///< channels == 4; empty for empty text
    int textWidth = 0;  ///< the text's own size, pixels, without padding
    int textHeight = 0;
    int padding = 0;
};

/// Turns UTF-8 strings into bitmaps with SDL_ttf and one TrueType font, read into memory once
/// and opened from there once, sized for each text. Not thread-safe.
class TextRasterizer {
public:
    /// Reads the font file. Returns null, with a message on stderr, if SDL_ttf or the file
    /// cannot be used.
    static std::unique_ptr<TextRasterizer> create(const std::string& fontPath);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    /// Renders `text` (lines broken at '\n', each line aligned by `align`) at `pixelSize`
    /// (clamped to 1..512). Empty text gives an empty bitmap.
    TextBitmap render(const std::string& text, int pixelSize, TextAlign align, int padding);

private:
    struct FontHandle;
    TextRasterizer() = default;
    FontHandle* fontFor(int pixelSize);

    // A font file larger than this is not one the game ships.
    static constexpr std::size_t kMaxFontBytes = 64 * 1024 * 1024;

    std::string path_;
    std::vector<std::uint8_t> fontBytes_;
    std::unique_ptr<FontHandle> font_;
    int fontSize_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace engine
