#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "GlApi.h"
#include "platform/render/RenderFrame.h"

namespace engine {

/// One vertex of an interface or text quad; the layout the UI shader reads.
struct UiVertex {
    glm::vec3 position;  ///< screen pixels (z = 0) or world metres
    glm::vec2 uv;
    glm::vec4 colour;
    glm::vec4 shape;         ///< xy: offset from the rect's centre, zw: half size (pixels)
    glm::vec4 params;        ///< x: corner radius, y: mode (0 rect, 2 text), z: outline px
    glm::vec4 effectColour;  ///< outline colour for text
};

/// A run of consecutive quads that share one texture: one draw call.
struct UiRun {
    GLuint texture = 0;
    int firstVertex = 0;
    int vertexCount = 0;
};

/// Collects quads in draw order and merges neighbours that share a texture.
class UiBatch {
public:
    void clear();
    /// A rectangle; corner radius in pixels (clamped to half the shorter side). With
    /// `fadeInward` > 0 it is solid at its edge and clear that many pixels inside.
    void addRect(const UiRect& rect, const glm::vec4& colour, float cornerRadius, GLuint texture,
                 float fadeInward = 0.0f);
    /// A text texture covering `rect`; outlinePx > 0 draws the ring baked into its red
    /// channel (TextCache does that) in `outlineColour`.
    void addText(const UiRect& rect, GLuint texture, const glm::vec4& colour, float outlinePx,
                 const glm::vec4& outlineColour);
    /// A text quad in the world: corners bottom-left, bottom-right, top-right, top-left.
    void addWorldText(const glm::vec3 corners[4], GLuint texture, const glm::vec4& colour,
                      float outlinePx, const glm::vec4& outlineColour);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiRun>& runs() const { return runs_; }

private:
    void addQuad(const UiVertex (&corners)[4], GLuint texture);
    std::vector<UiVertex> vertices_;
    std::vector<UiRun> runs_;
};

/// Where a text block of textWidth x textHeight pixels sits inside `rect`, snapped to whole
/// pixels so glyph texels land on screen pixels.
UiRect placeText(const UiRect& rect, float textWidth, float textHeight, TextAlign align,
                 VerticalAlign verticalAlign);

/// The look of a switched-off button: greyed, darker, slightly see-through.
glm::vec4 dimmedColour(const glm::vec4& colour);

}  // namespace engine
