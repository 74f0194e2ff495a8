#include "gl/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/storage/AtomicFile.h"

namespace engine {

struct TextRasterizer::FontHandle {
    TTF_Font* font = nullptr;
    ~FontHandle() {
        if (font) TTF_CloseFont(font);
    }
};

std::unique_ptr<TextRasterizer> TextRasterizer::create(const std::string& fontPath) {
    std::unique_ptr<TextRasterizer> r(new TextRasterizer());
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "text: SDL_ttf init failed: %s\n", TTF_GetError());
        return nullptr;
    }
    r->ttfStarted_ = true;
    r->path_ = fontPath;
    // Read once and kept: the font opens from these bytes, so no file stays open (and none can
    // leak into a program the game starts).
    const ReadResult read = AtomicFile::readFile(fontPath, kMaxFontBytes);
    if (!read.ok()) {
        std::fprintf(stderr, "text: cannot read font: %s\n", read.message.c_str());
        return nullptr;
    }
    r->fontBytes_ = read.bytes;
    // Open the common size now so a bad file is reported at start, not mid-game.
    if (!r->fontFor(32)) return nullptr;
    return r;
}

TextRasterizer::~TextRasterizer() {
    font_.reset();  // the font must close before SDL_ttf shuts down
    if (ttfStarted_) TTF_Quit();
}

TextRasterizer::FontHandle* TextRasterizer::fontFor(int pixelSize) {
    if (!font_) {
        auto handle = std::make_unique<FontHandle>();
        SDL_RWops* bytes = SDL_RWFromConstMem(fontBytes_.data(), int(fontBytes_.size()));
        handle->font = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
        if (!handle->font) {
            std::fprintf(stderr, "text: cannot open font %s: %s\n", path_.c_str(), TTF_GetError());
            return nullptr;
        }
        font_ = std::move(handle);
        fontSize_ = pixelSize;
    }
    // One face serves every size: each open face holds its own tables and glyph cache, and the
    // texts are cached as textures above, so changing size between them costs little.
    if (fontSize_ != pixelSize) {
        if (TTF_SetFontSize(font_->font, pixelSize) != 0) {
            std::fprintf(stderr, "text: cannot size font to %d: %s\n", pixelSize, TTF_GetError());
            return nullptr;
        }
        fontSize_ = pixelSize;
    }
    return font_.get();
}

TextBitmap TextRasterizer::render(const std::string& text, int pixelSize, TextAlign align,
                                  int padding) {
    TextBitmap out;
    out.padding = std::max(0, padding);
    if (text.empty()) return out;
    FontHandle* handle = fontFor(std::clamp(pixelSize, 1, 512));
    if (!handle) return out;

    TTF_SetFontWrappedAlign(handle->font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == TextAlign::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                                       : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0: break only at the text's own line breaks.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(handle->font, text.c_str(), white, 0);
    if (!rendered) {
        std::fprintf(stderr, "text: cannot render \"%s\": %s\n", text.c_str(), TTF_GetError());
        return out;
    }
    // SDL_ttf hands back ARGB8888; RGBA32 is R, G, B, A in memory whatever the endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) {
        std::fprintf(stderr, "text: pixel conversion failed: %s\n", SDL_GetError());
        return out;
    }
    out.textWidth = rgba->w;
    out.textHeight = rgba->h;
    Image& img = out.image;
    img.channels = 4;
    img.width = rgba->w + 2 * out.padding;
    img.height = rgba->h + 2 * out.padding;
    img.pixels.assign(
        static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4, 0);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::uint8_t* dst =
            img.pixels.data() +
            (static_cast<std::size_t>(y + out.padding) * img.width + out.padding) * 4;
        std::memcpy(dst, src + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
