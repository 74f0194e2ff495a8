/*
 * Serves strings as ready GL textures. A miss in get() rasterises the text, reduces it to coverage
 * and uploads that; a hit only stamps the entry with the current frame. endFrame() compares those
 * stamps with the frame counter to evict, so it belongs once at the end of each frame.
 */
#include "gl/TextCache.h"

#include <algorithm>
#include <cmath>

#include "gl/TextOutline.h"
#include "gl/TextureStore.h"

namespace engine {

TextCache::TextCache(std::unique_ptr<TextRasterizer> rasterizer, std::uint64_t keepFrames)
    : rasterizer_(std::move(rasterizer)), keepFrames_(keepFrames) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, TextAlign align,
                                       float outlinePx) {
    if (text.empty() || !rasterizer_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Rounding to quarters lets near-equal outlines share a texture: 1.3 px becomes 5 quarters, or
    // 1.25 px, and 0.1 px becomes none.
    const long quarters =
        outlinePx > 0 ? std::lround(std::min(outlinePx, static_cast<float>(kPadding)) * 4) : 0;
    // The text goes last, so a slash inside it cannot be confused with the separators before it.
    std::string key = std::to_string(pixelSize) + '/' + std::to_string(static_cast<int>(align)) +
                      '/' + std::to_string(quarters) + '/' + text;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TextBitmap bitmap = rasterizer_->render(text, pixelSize, align, kPadding);
        // Failures are not stored, so the next call for the same string tries again.
        if (bitmap.image.empty()) return nullptr;
        // The interface draws text from its coverage alone: one channel (two outlined) is a
        // quarter (a half) of the texture memory of the white RGBA the rasteriser gives.
        const float outline = static_cast<float>(quarters) * 0.25f;
        const Image coverage = textCoverage(bitmap.image, outline);
        Entry entry;
        glGenTextures(1, &entry.texture);
        uploadTexture(entry.texture, coverage.width, coverage.height, coverage.channels,
                      coverage.pixels.data());
        entry.width = bitmap.image.width;
        entry.height = bitmap.image.height;
        entry.textWidth = bitmap.textWidth;
        entry.textHeight = bitmap.textHeight;
        entry.padding = bitmap.padding;
        entry.outline = outline;
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void TextCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With 120 frames to keep, an entry last used in frame 10 goes at the end of frame 131.
        if (frame_ - it->second.lastUsed > keepFrames_) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine
