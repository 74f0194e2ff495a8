#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

namespace engine {

/// How much the renderer spends on the look. Low draws what a slow machine can afford: plain
/// shading, the plain sky, no clouds, no edge smoothing. High adds the surfaces (water,
/// terrain, wood, stone), drifting clouds, a horizon haze and, when the context has no
/// multisampling, an FXAA-style edge pass.
enum class RendererQuality : std::uint8_t { Low, High };

/// Renderer options.
struct RendererConfig {
    RendererQuality quality = RendererQuality::High;
    int shadowMapSize = 1024;  ///< texels per side of the sun's shadow map
    /// Times each pass on the GPU (see RenderStats::passMilliseconds) in one draw of every
    /// kTimedDrawEvery. A timed draw hands each pass to the driver on its own, which on a
    /// software rasteriser makes it a fifth slower: the draws between run as untimed ones do
    /// (RenderStats::passesTimed tells them apart). Leave it off unless asked.
    bool timePasses = false;
    /// Interface font file; empty searches the standard font folders for the rounded display
    /// font (Comfortaa Bold), then DejaVu Sans Bold.
    std::string fontPath;
};

/// The passes of a frame, in the order they are drawn.
enum class RenderPass : std::uint8_t {
    Shadow,         ///< casters into the sun's depth map
    Meshes,         ///< the lit meshes but the water
    Water,          ///< the water, where the meshes left it showing
    Sky,            ///< the sky, where the meshes and the water left it showing
    Transparent,    ///< world texts and particles
    EdgeSmoothing,  ///< the FXAA-style pass (high quality without multisampling)
    Interface,      ///< the interface, on top
};
inline constexpr int kRenderPassCount = 7;
/// With RendererConfig::timePasses, one draw in this many is timed.
inline constexpr int kTimedDrawEvery = 8;
/// A short lower-case name for logs and `--stats`: "shadow", "scene", ...
const char* renderPassName(RenderPass pass);

/// What the last draw() did, for tests, benchmarks and the frame-time overlay.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int shadowCasters = 0;
    int particles = 0;
    int uiItems = 0;
    bool shadowPass = false;
    /// The shadow map was kept from an earlier draw, not redrawn: its casters and the sun's
    /// fit had not moved since.
    bool shadowMapReused = false;
    /// The FXAA-style pass ran (high quality on a framebuffer without multisampling).
    bool edgeSmoothing = false;
    /// Samples per pixel of the framebuffer drawn into (0 or 1: none).
    int samples = 0;
    /// GPU milliseconds per pass (indexed by RenderPass) of a frame a few draws back, read
    /// from timer queries when RendererConfig::timePasses is on; all zero, and
    /// `passTimesKnown` false, until the first results come in, when timing is off or where
    /// the context has no timer queries.
    std::array<float, kRenderPassCount> passMilliseconds{};
    bool passTimesKnown = false;
    /// This draw was one of the timed ones: its own time is not a player's frame's.
    bool passesTimed = false;
};

/// Draws a RenderFrame with OpenGL 3.3 core (shaders within OpenGL ES 3.0): sky gradient,
/// shadowed low-poly meshes, world texts, particles, then the interface. Create it after a
/// GL context is current and destroy it before that context; use it on that context's thread.
/// It owns the GL state while draw() runs and leaves the drawn framebuffer bound.
class Renderer {
public:
    /// Builds the shaders and buffers. Returns null, with a message on stderr, when the
    /// context is too old or a shader fails. A missing font is not fatal: text is skipped.
    static std::unique_ptr<Renderer> create(const RendererConfig& config = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the frame into the framebuffer bound at the call (the window's by default) over
    /// a viewport of drawableWidth x drawableHeight real pixels; the interface's pixel
    /// coordinates are in that space.
    void draw(const RenderFrame& frame, int drawableWidth, int drawableHeight);

    /// The last drawn frame as 24-bit RGB, rows top-down. Call after draw() and before the
    /// window swaps buffers. Empty if nothing was drawn yet.
    Image readPixels() const;
    /// A new RGB texture holding the current screen (see readPixels), for the share
    /// thumbnail. The caller owns it: destroyTexture when replaced. kNoTexture if empty.
    TextureId textureFromScreen();

    /// Uploads tightly packed top-down RGB (channels 3) or RGBA (4) bytes; the bytes are
    /// copied. Returns kNoTexture, with a message, for bad input.
    TextureId createTexture(int width, int height, int channels, const std::uint8_t* pixels);
    TextureId createTexture(const Image& image);
    /// Replaces a texture's pixels (its size may change). False, with a message, for an
    /// unknown id or bad input.
    bool updateTexture(TextureId id, const Image& image);
    /// Frees a texture; unknown ids are reported and ignored.
    void destroyTexture(TextureId id);
    /// Whether the id names a live texture.
    bool hasTexture(TextureId id) const;

    /// Whether a font was found; without one, labels and world texts are skipped.
    bool hasFont() const;
    const RenderStats& lastStats() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
