#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "platform/graphics/ScreenCapture.h"
#include "platform/render/Image.h"

namespace engine {

/// The screen capture of both front-ends: each texture's pixels are kept in memory (so a
/// share can encode them) and handed to the renderer, when there is one, on `apply`.
class ScreenTextures : public ScreenCapture {
public:
    /// Where pixels come from and go to. Without a renderer (headless), textures are only
    /// kept here and get ids of their own.
    struct Backend {
        /// The frame drawn last, RGB rows top-down; empty when none was.
        std::function<Image()> readScreen;
        /// Makes a renderer texture from pixels; its id (0: failed).
        std::function<std::uint32_t(const Image&)> create;
        std::function<bool(std::uint32_t, const Image&)> update;
        std::function<void(std::uint32_t)> destroy;
    };

    explicit ScreenTextures(Backend backend = {}) : backend_(std::move(backend)) {}
    void setBackend(Backend backend) { backend_ = std::move(backend); }

    std::uint32_t createTexture(int width, int height, TextureFormat format, bool mipmaps) override;
    bool readPixels(std::uint32_t texture, int x, int y, int width, int height, int destX,
                    int destY) override;
    void apply(std::uint32_t texture) override;
    void destroyTexture(std::uint32_t texture) override;
    std::vector<std::uint8_t> encodePng(std::uint32_t texture) const override;

    /// The pixels of a texture (null for an unknown id), for tests.
    const Image* pixels(std::uint32_t texture) const;
    std::size_t textureCount() const { return textures_.size(); }

private:
    Backend backend_;
    std::map<std::uint32_t, Image> textures_;
    std::uint32_t nextOwnId_ = 1;
};

/// The image as the bytes of a PNG file; empty for an empty or malformed image.
std::vector<std::uint8_t> encodePng(const Image& image);

}  // namespace engine
