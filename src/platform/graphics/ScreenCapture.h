#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Pixel layouts of textures made for the game.
enum class TextureFormat {
    /// 8-bit red, green and blue, no alpha.
    RGB24,
    RGBA32,
};

/// Reads the screen into textures the game owns (the share thumbnail). Texture ids are the
/// ones a RawImage shows; 0 is none. Misuse (an unknown id, a rectangle off the texture) is
/// reported and does nothing.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    /// A new texture of that size, black; 0 when it cannot be made. The caller owns it and
    /// destroys it when it replaces it.
    virtual std::uint32_t createTexture(int width, int height, TextureFormat format,
                                        bool mipmaps) = 0;
    /// Copies the rectangle at (x, y) of the frame drawn last (pixels, from the top left) into
    /// the texture at (destX, destY). The change is seen once applied. False when nothing was
    /// drawn yet or the rectangle does not fit.
    virtual bool readPixels(std::uint32_t texture, int x, int y, int width, int height, int destX,
                            int destY) = 0;
    /// Hands the texture's changed pixels to the renderer.
    virtual void apply(std::uint32_t texture) = 0;
    virtual void destroyTexture(std::uint32_t texture) = 0;
    /// The texture's pixels as the bytes of a PNG file; empty for an unknown id.
    virtual std::vector<std::uint8_t> encodePng(std::uint32_t texture) const = 0;
};

}  // namespace engine
