/*
 * Turns rectangles and text blocks into a flat list of triangles plus a list of runs that index
 * into it. The add methods build four corners and pass them to addQuad, which appends to both
 * lists in call order, so that order is also the drawing order. The two lists must be cleared
 * together, or runs would point at vertices that are gone.
 */
#include "gl/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiBatch::clear() {
    vertices_.clear();
    runs_.clear();
}

void UiBatch::addQuad(const UiVertex (&c)[4], GLuint texture) {
    // Only the last run can grow: textures A, A, B, A give three runs, since joining the last A to
    // the first would draw it before B.
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back({texture, static_cast<int>(vertices_.size()), 0});
    }
    // Two triangles: 0-1-2 and 0-2-3.
    for (const int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(c[i]);
    runs_.back().vertexCount += 6;
}

void UiBatch::addRect(const UiRect& rect, const glm::vec4& colour, float cornerRadius,
                      GLuint texture, float fadeInward) {
    // The negated comparison also rejects a NaN size, which a plain <= 0 test would let through.
    if (!(rect.width > 0) || !(rect.height > 0)) return;
    const glm::vec2 half(rect.width * 0.5f, rect.height * 0.5f);
    // A 40 x 20 rect has half sizes 20 and 10, so a radius of 15 becomes 10.
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    const glm::vec4 params(radius, 0.0f, 0.0f, std::max(0.0f, fadeInward));
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const UiVertex corners[4] = {
        {{x0, y0, 0}, {0, 0}, colour, {-half.x, -half.y, half}, params, {}},
        {{x1, y0, 0}, {1, 0}, colour, {half.x, -half.y, half}, params, {}},
        {{x1, y1, 0}, {1, 1}, colour, {half.x, half.y, half}, params, {}},
        {{x0, y1, 0}, {0, 1}, colour, {-half.x, half.y, half}, params, {}},
    };
    addQuad(corners, texture);
}

void UiBatch::addText(const UiRect& rect, GLuint texture, const glm::vec4& colour, float outlinePx,
                      const glm::vec4& outlineColour) {
    const glm::vec4 params(0.0f, 2.0f, std::max(0.0f, outlinePx), 0.0f);
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const UiVertex corners[4] = {
        {{x0, y0, 0}, {0, 0}, colour, {}, params, outlineColour},
        {{x1, y0, 0}, {1, 0}, colour, {}, params, outlineColour},
        {{x1, y1, 0}, {1, 1}, colour, {}, params, outlineColour},
        {{x0, y1, 0}, {0, 1}, colour, {}, params, outlineColour},
    };
    addQuad(corners, texture);
}

void UiBatch::addWorldText(const glm::vec3 corners[4], GLuint texture, const glm::vec4& colour,
                           float outlinePx, const glm::vec4& outlineColour) {
    const glm::vec4 params(0.0f, 2.0f, std::max(0.0f, outlinePx), 0.0f);
    // Texture rows are top-down: the top corners take v = 0.
    const UiVertex quad[4] = {
        {corners[0], {0, 1}, colour, {}, params, outlineColour},
        {corners[1], {1, 1}, colour, {}, params, outlineColour},
        {corners[2], {1, 0}, colour, {}, params, outlineColour},
        {corners[3], {0, 0}, colour, {}, params, outlineColour},
    };
    addQuad(quad, texture);
}

UiRect placeText(const UiRect& rect, float textWidth, float textHeight, TextAlign align,
                 VerticalAlign verticalAlign) {
    UiRect out{rect.x, rect.y, textWidth, textHeight};
    // Text larger than the rect is not clipped: 140 pixels centred in 100 start 20 to the left and
    // overhang both sides equally.
    if (align == TextAlign::Centre) out.x = rect.x + (rect.width - textWidth) * 0.5f;
    if (align == TextAlign::Right) out.x = rect.x + rect.width - textWidth;
    if (verticalAlign == VerticalAlign::Middle) out.y = rect.y + (rect.height - textHeight) * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) out.y = rect.y + rect.height - textHeight;
    out.x = std::round(out.x);
    out.y = std::round(out.y);
    return out;
}

glm::vec4 dimmedColour(const glm::vec4& colour) {
    // Greyed and darker but nearly opaque: a see-through button over a bright sky would
    // look lighter, not switched off.
    const glm::vec3 rgb(colour);
    // The weights add up to one, so greys keep their hue and only darken. Pure red has luma 0.299
    // and ends near (0.39, 0.14, 0.14).
    const float luma = glm::dot(rgb, glm::vec3(0.299f, 0.587f, 0.114f));
    return {glm::mix(rgb, glm::vec3(luma), 0.65f) * 0.72f, colour.a * 0.9f};
}

}  // namespace engine
