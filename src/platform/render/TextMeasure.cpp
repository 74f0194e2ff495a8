/*
 * Finds the font file for drawn text and measures text with it. TextMeasure::open() chains the two
 * steps, lookup and rasteriser, and gives null if either fails, so an existing TextMeasure has a
 * rasteriser.
 */
#include "platform/render/TextMeasure.h"

#include <cstdio>
#include <cstdlib>

#include "gl/FontLocator.h"
#include "gl/TextRasterizer.h"

namespace engine {

std::optional<std::string> rendererFontFile() {
    const auto folders = fontSearchFolders([](const char* name) { return std::getenv(name); });
    // The order is the preference: the interface font is tried only when the display font is in
    // none of the folders.
    if (auto found = findFontFile(kDisplayFontFile, folders)) return found->string();
    if (auto found = findFontFile(kInterfaceFontFile, folders)) return found->string();
    std::fprintf(stderr, "render: %s not found in the font folders (", kInterfaceFontFile);
    for (const auto& f : folders) std::fprintf(stderr, " %s", f.c_str());
    std::fprintf(stderr, " ); text will not be drawn. Install fonts-dejavu-core.\n");
    return std::nullopt;
}

std::unique_ptr<TextMeasure> TextMeasure::open() {
    const auto file = rendererFontFile();
    if (!file) return nullptr;
    auto rasterizer = TextRasterizer::create(*file);
    if (!rasterizer) return nullptr;
    return std::unique_ptr<TextMeasure>(new TextMeasure(std::move(rasterizer)));
}

TextMeasure::TextMeasure(std::unique_ptr<TextRasterizer> rasterizer)
    : rasterizer_(std::move(rasterizer)) {}

// Defined here because the header only forward-declares TextRasterizer, and unique_ptr needs the
// full type to delete it.
TextMeasure::~TextMeasure() = default;

Vec2 TextMeasure::size(const std::string& text, int pixelSize) {
    const TextBitmap b = rasterizer_->render(text, pixelSize, TextAlign::Centre, 0);
    return {float(b.textWidth), float(b.textHeight)};
}

}  // namespace engine
