#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// Handle of a texture owned by the Renderer (see Renderer::createTexture). Ids are never
/// reused, so a stale id is simply unknown. 0 means "no texture".
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

/// The viewpoint. Units: metres and degrees.
struct CameraView {
    glm::mat4 view{1.0f};       ///< world to view space (right-handed, looking down -z)
    float fovYDegrees = 60.0f;  ///< vertical field of view
    float nearPlane = 0.3f;     ///< metres, > 0
    float farPlane = 1000.0f;   ///< metres, > nearPlane
    glm::vec3 position{0.0f};   ///< world position, used for fog distance
};

/// The one warm sun. Its shadow map covers the shadow casters; when shadowRadius > 0 it
/// covers the sphere (shadowCentre, shadowRadius) instead.
struct DirectionalLight {
    glm::vec3 direction{-0.45f, -1.0f, -0.35f};  ///< direction the light travels (any length)
    glm::vec3 colour{1.0f, 0.93f, 0.80f};        ///< linear 0..1
    float intensity = 0.75f;
    bool castShadows = true;
    float shadowStrength = 0.55f;  ///< 0 no shadow, 1 fully unlit in shadow
    glm::vec3 shadowCentre{0.0f};  ///< metres; used only when shadowRadius > 0
    float shadowRadius = 0.0f;     ///< metres; 0 fits the casters automatically
};

/// The sky: a vertical gradient tinted by the sky material's "_SkyTint".
struct SkySettings {
    /// RGBA 0..1; grey 0.5 is the untinted pastel sky.
    glm::vec4 tint{0.5f, 0.5f, 0.5f, 1.0f};
    /// Bump this when the game asks to update the environment lighting from the sky: the
    /// ambient light follows the tint only then, while the sky itself shows the tint at once.
    std::uint32_t environmentVersion = 0;
    /// Distance haze towards the horizon colour, metres from the camera: hides the far
    /// edges of ground planes and keeps the surroundings calm.
    float fogStart = 35.0f;
    float fogEnd = 140.0f;
};

/// Primitive meshes generated in code, unit sized like common engines' primitives:
/// box 1x1x1 centred; cylinder and capsule radius 0.5, height 2 along y; sphere diameter 1;
/// plane 10x10 on y = 0 facing +y. The low-poly extras: a rounded box (the box with its edges
/// rounded by a radius in metres that follows its smallest side, so a slab and a leg both read
/// soft), a cone (base radius 0.5 at y = -0.5, apex at y = 0.5, faceted), a rock (a faceted
/// lump within diameter 1) and a grid (the plane, finely divided, for surfaces that move).
enum class MeshKind : std::uint8_t {
    Box,
    Cylinder,
    Sphere,
    Capsule,
    Plane,
    RoundedBox,
    Cone,
    Rock,
    Grid
};
inline constexpr int kMeshKindCount = 9;

/// How a surface is shaded on top of its colour. The colour always stays the base, so every
/// surface works in any colour. With RendererQuality::Low every surface is drawn Plain.
enum class Surface : std::uint8_t {
    Plain,    ///< soft Lambert with the sun's shadow
    Water,    ///< waves, a fresnel tint from the sky, the sun's glint, foam at the islands
    Terrain,  ///< grass on the faces looking up, earth in soft layers on the sides
    Wood,     ///< grain along the longest side of each part, a rim of sky light
    Stone,    ///< courses in metres (they stay the same size when the part grows), a rim
    Metal,    ///< a tighter highlight and a cool rim: the swing's hardware
    Foliage,  ///< trees and bushes: a brighter, cheap translucency toward the sun
    Cloud,    ///< bright, barely shaded, half the haze
};

/// One opaque mesh. Instances of the same kind are drawn in one instanced call.
struct MeshInstance {
    MeshKind mesh = MeshKind::Box;
    glm::mat4 world{1.0f};    ///< local to world (translation in metres)
    glm::vec4 colour{1.0f};   ///< RGBA 0..1 (alpha unused: meshes are opaque)
    bool castsShadow = true;  ///< planes never cast
    Surface surface = Surface::Plain;
};

enum class ParticleShape : std::uint8_t { Disc, Square };

/// A camera-facing quad.
struct Particle {
    glm::vec3 position{0.0f};  ///< world, metres
    float size = 0.2f;         ///< edge length, metres
    glm::vec4 colour{1.0f};    ///< RGBA 0..1, alpha blended
    float rotation = 0.0f;     ///< about the view axis, radians, counter-clockwise on screen
    ParticleShape shape = ParticleShape::Disc;
};

enum class TextAlign : std::uint8_t { Left, Centre, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };
/// Legibility over the 3D scene: a ring around the glyphs or a drop shadow.
enum class TextEffect : std::uint8_t { None, Outline, Shadow };

/// Text drawn as a textured quad in the world, facing the local +z axis of `rotation`.
struct WorldText {
    glm::vec3 position{0.0f};        ///< anchor in world, metres
    glm::quat rotation{1, 0, 0, 0};  ///< quad orientation; unrotated it reads along +x
    std::string text;                ///< UTF-8, '\n' breaks lines
    float size = 0.5f;               ///< height of one line, metres
    glm::vec4 colour{1.0f};
    TextAlign align = TextAlign::Centre;  ///< about the anchor, horizontally; centred vertically
    TextEffect effect = TextEffect::None;
    glm::vec4 effectColour{0, 0, 0, 0.6f};
};

/// Interface rectangle in screen pixels (drawable pixels, origin top-left, y down).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

/// A filled rectangle, optionally rounded and textured (texture multiplied by colour).
struct UiRectangle {
    UiRect rect;
    glm::vec4 colour{1.0f};
    float cornerRadius = 0.0f;  ///< pixels, clamped to half the shorter side
    TextureId texture = kNoTexture;
    bool dimmed = false;      ///< switched-off button look
    float fadeInward = 0.0f;  ///< pixels inside the edge where it has faded to clear; 0: solid
};

/// A texture shown over the rect (for example the screenshot thumbnail).
struct UiImage {
    UiRect rect;
    TextureId texture = kNoTexture;
    glm::vec4 colour{1.0f};  ///< multiplies the texture
    float cornerRadius = 0.0f;
    bool dimmed = false;
};

/// Bold text laid out within a rect. Lines are broken only at '\n'.
struct UiLabel {
    UiRect rect;
    std::string text;         ///< UTF-8
    float pixelSize = 32.0f;  ///< font size in pixels
    glm::vec4 colour{1.0f};
    TextAlign align = TextAlign::Centre;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    TextEffect effect = TextEffect::Outline;
    glm::vec4 effectColour{0.1f, 0.12f, 0.2f, 0.85f};
    float effectSize = 3.0f;  ///< outline width or shadow offset, pixels
    bool dimmed = false;
};

using UiItem = std::variant<UiRectangle, UiImage, UiLabel>;

/// Everything the renderer needs for one frame. The core fills it; the renderer only reads.
struct RenderFrame {
    /// Seconds of unscaled time: drives the waves and the clouds' drift (not game time, so
    /// slow motion does not freeze the sea).
    float time = 0.0f;
    CameraView camera;
    DirectionalLight light;
    SkySettings sky;
    std::vector<MeshInstance> meshes;
    std::vector<Particle> particles;
    std::vector<WorldText> texts;
    /// Drawn in order, over the 3D scene.
    std::vector<UiItem> interface;
};

}  // namespace engine
