#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "GlApi.h"
#include "gl/TextRasterizer.h"

namespace engine {

/// Rendered strings kept as GL textures of their coverage (red; an outline's in green), keyed
/// by text, pixel size, alignment and outline. A
/// score that changes every second would otherwise rasterise every frame. Entries not
/// used for `keepFrames` frames are dropped at endFrame().
class TextCache {
public:
    struct Entry {
        GLuint texture = 0;
        int width = 0;  ///< texture size including padding, pixels
        int height = 0;
        int textWidth = 0;  ///< the text itself
        int textHeight = 0;
        int padding = 0;
        float outline = 0.0f;  ///< the outline baked in, pixels; 0 none
        std::uint64_t lastUsed = 0;
    };

    /// Glyph padding in the textures: the widest outline the interface draws, pixels.
    static constexpr int kPadding = 6;

    TextCache(std::unique_ptr<TextRasterizer> rasterizer, std::uint64_t keepFrames = 120);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The entry for the string, rendering it on first use; null for empty text or a
    /// rasteriser failure. With an outline (pixels, up to kPadding, in quarter pixels) the
    /// texture carries it baked in its green channel (see textCoverage). The pointer is valid
    /// until the next endFrame().
    const Entry* get(const std::string& text, int pixelSize, TextAlign align,
                     float outlinePx = 0.0f);
    /// Advances the frame counter and evicts stale entries.
    void endFrame();
    std::size_t size() const { return entries_.size(); }

private:
    std::unique_ptr<TextRasterizer> rasterizer_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::uint64_t keepFrames_;
};

}  // namespace engine
