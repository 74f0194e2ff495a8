/*
 * Keeps the pixels of each capture texture in memory and passes them to a renderer through the
 * backend's callbacks where those are set. The usual run is createTexture, then readPixels to copy
 * part of the screen into the stored image, then apply to upload it. Encoding reads the stored
 * image, so it needs neither apply nor a renderer.
 */
#include "platform/render/ScreenTextures.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.empty() || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() <
            std::size_t(image.width) * std::size_t(image.height) * std::size_t(image.channels))
        return out;
    // Appends, so the file comes out whole however many calls the writer makes. The callback must
    // be a plain function, so the lambda captures nothing and the vector arrives through
    // `context`.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    // The last argument is the row stride in bytes: rows are tightly packed, so 100 RGB pixels
    // give 300.
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, image.channels,
                                image.pixels.data(), image.width * image.channels))
        out.clear();
    return out;
}

std::uint32_t ScreenTextures::createTexture(int width, int height, TextureFormat format, bool) {
    // Mipmaps are never made: the thumbnail is drawn near its own size.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        std::fprintf(stderr, "screen capture: no texture of %dx%d\n", width, height);
        return 0;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.channels = format == TextureFormat::RGB24 ? 3 : 4;
    image.pixels.assign(std::size_t(width) * std::size_t(height) * std::size_t(image.channels), 0);
    std::uint32_t id = 0;
    if (backend_.create) {
        // On failure nothing has been stored yet, so no entry is left under id 0.
        id = backend_.create(image);
        if (id == 0) return 0;
    } else {
        id = nextOwnId_++;
    }
    textures_[id] = std::move(image);
    return id;
}

bool ScreenTextures::readPixels(std::uint32_t texture, int x, int y, int width, int height,
                                int destX, int destY) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) {
        std::fprintf(stderr, "screen capture: no texture %u\n", texture);
        return false;
    }
    Image& dest = it->second;
    Image screen = backend_.readScreen ? backend_.readScreen() : Image{};
    if (screen.empty()) return false;
    // Touching an edge is allowed: x = 20 with width 80 fits a screen 100 wide, width 81 does not.
    // A refusal leaves the stored pixels as they were.
    if (x < 0 || y < 0 || width < 0 || height < 0 || destX < 0 || destY < 0 ||
        x + width > screen.width || y + height > screen.height || destX + width > dest.width ||
        destY + height > dest.height) {
        std::fprintf(stderr, "screen capture: rectangle %dx%d at (%d, %d) does not fit\n", width,
                     height, x, y);
        return false;
    }
    // The whole screen into a texture of its size (the game over's screenshot) takes the read
    // pixels as they are, rather than holding a second screenful while they are copied.
    if (x == 0 && y == 0 && destX == 0 && destY == 0 && width == screen.width &&
        height == screen.height && width == dest.width && height == dest.height &&
        screen.channels == dest.channels) {
        // Size and channels already match, so moving the bytes alone keeps the image consistent.
        dest.pixels = std::move(screen.pixels);
        return true;
    }
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const std::uint8_t* s = screen.at(x + col, y + row);
            std::uint8_t* d = const_cast<std::uint8_t*>(dest.at(destX + col, destY + row));
            // An RGB screen read into an RGBA texture gets alpha 255; a fourth screen channel is
            // dropped for an RGB texture.
            for (int c = 0; c < dest.channels; ++c)
                d[c] = c < screen.channels ? s[c] : std::uint8_t(255);
        }
    return true;
}

void ScreenTextures::apply(std::uint32_t texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    if (backend_.update) backend_.update(texture, it->second);
}

void ScreenTextures::destroyTexture(std::uint32_t texture) {
    // Erasing first means the backend hears only of ids held here, and a second destroy does
    // nothing.
    if (textures_.erase(texture) == 0) return;
    if (backend_.destroy) backend_.destroy(texture);
}

std::vector<std::uint8_t> ScreenTextures::encodePng(std::uint32_t texture) const {
    const Image* image = pixels(texture);
    // The qualifier is needed: inside the class, the member encodePng hides the free function.
    return image ? engine::encodePng(*image) : std::vector<std::uint8_t>{};
}

const Image* ScreenTextures::pixels(std::uint32_t texture) const {
    auto it = textures_.find(texture);
    // The pointer into the map stays valid until this id is destroyed; adding other textures does
    // not move it.
    return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace engine
