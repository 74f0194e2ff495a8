/*
 * Holds the GLSL for lit meshes, the shadow map's depth pass, the sky, particles and the
 * interface, as vertex and fragment pairs. Within a pair, the vertex stage's `out` names and types
 * must match the fragment stage's `in` ones, and the attribute locations must match the vertex
 * buffers set up for them. The depth pair and the mesh pair share uLightViewProj: the first places
 * casters in the shadow map with it, the second finds its lookup point there, so both need the
 * same matrix. Sky and particle corners come from gl_VertexID and need no corner buffer.
 */
#pragma once

// GLSL sources without the #version line (see shaderHeader()). Only constructs that
// OpenGL ES 3.0 also accepts: explicit attribute locations, no texture gather, no
// clamp-to-border, no bindless or geometry stages.

namespace engine::shaders {

/// Instanced lit meshes. Per instance: model matrix (2-5), normal matrix (6-8), colour (9).
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColour;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec4 vLightClip;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vNormal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vWorld = world.xyz;
    vColour = iColour;
    // Looking up the shadow slightly off the surface keeps it free of acne.
    vLightClip = uLightViewProj * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// sunVisibility() averages nine depth comparisons spaced 1.5 texels apart, so with three of them
// blocked the result is about 0.67. Points outside the map count as lit, which stands in for a
// border colour. The small depth offset, with the vertex stage's normal offset, keeps a surface
// from shadowing itself. Shadow scales only the sun's share; ambient light stays. The wrap gives a
// face edge-on to the sun 0.3 / 1.3, about 0.23, and reaches zero at a dot product of -0.3. The
// normal is normalised again because interpolation shortens it.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec4 vLightClip;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec4 fragColour;

float sunVisibility() {
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.5,
                                            p.z - 0.0015));
        }
    }
    return sum / 9.0;
}

void main() {
    vec3 n = normalize(vNormal);
    // Wrapped Lambert: the terminator is soft, faces turned away are not pitch dark.
    float diffuse = clamp((dot(n, uToLight) + 0.3) / 1.3, 0.0, 1.0);
    float shadow = mix(1.0, sunVisibility(), uShadowStrength);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 lit = vColour.rgb * (ambient + uLightColour * diffuse * shadow);
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uCameraPosition));
    fragColour = vec4(mix(lit, uFogColour, fog), 1.0);
}
)";

/// Depth-only pass into the shadow map, same instance layout as the mesh pass.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// The colour carries no information: the shadow map takes its depth from the rasterised
// gl_Position, so a constant is enough.
inline constexpr const char* kDepthFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

/// Full-screen sky gradient from one triangle; the horizon follows the camera's pitch.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes, each divided by its own w, and takes the
// difference as the view ray. The powers below 1 keep the horizon band narrow: at h = 0.1 the
// colour is already about 40% of the way to the zenith. The sun adds a wide faint glow and a tight
// bright core, together 0.7 of uSunColour when looking straight at it; uToLight must be of unit
// length for that.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uToLight;
uniform vec3 uSunColour;
out vec4 fragColour;
void main() {
    vec4 nearPoint = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.4))
                      : mix(uHorizon, uBelow, pow(clamp(-h, 0.0, 1.0), 0.35));
    float sun = max(dot(dir, uToLight), 0.0);
    c += uSunColour * (pow(sun, 6.0) * 0.10 + pow(sun, 300.0) * 0.6);
    fragColour = vec4(c, 1.0);
}
)";

/// Camera-facing particle quads drawn as a 4-vertex strip per instance.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColour;
layout(location = 2) in vec2 iRotationShape;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColour;
out float vShape;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    float s = sin(iRotationShape.x);
    float c = cos(iRotationShape.x);
    vec2 offset = mat2(c, s, -s, c) * corner * (0.5 * iPositionSize.w);
    vec4 viewPos = uView * vec4(iPositionSize.xyz, 1.0);
    viewPos.xy += offset;
    vCorner = corner;
    vColour = iColour;
    vShape = iRotationShape.y;
    gl_Position = uProjection * viewPos;
}
)";

// Shapes are told apart at 0.5, so the interpolated float need not be exact. For the square, d is
// the signed distance to a box of half-side 0.6 rounded by 0.3: it is -0.9 at the centre and 0 at
// (0.9, 0), which leaves a margin inside the quad's edge at 1. Fully transparent fragments are
// discarded and so write no depth.
inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColour;
in float vShape;
out vec4 fragColour;
void main() {
    float alpha;
    if (vShape < 0.5) {
        alpha = smoothstep(1.0, 0.55, length(vCorner));
    } else {
        vec2 q = abs(vCorner) - vec2(0.6);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.3;
        alpha = smoothstep(0.08, -0.08, d);
    }
    if (alpha <= 0.0) discard;
    fragColour = vec4(vColour.rgb, vColour.a * alpha);
}
)";

/// Interface quads and text, on screen (pixel matrix) or in the world (view-projection).
/// Modes: 0 rectangle (texture times colour, rounded corners), 2 text mask with outline.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec4 aEffectColour;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColour;
out vec4 vShape;
out vec4 vParams;
out vec4 vEffectColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    vShape = aShape;
    vParams = aParams;
    vEffectColour = aEffectColour;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// In text mode the outline is the strongest mask value found in 16 directions (steps of 2 pi / 16)
// at the full and half radius, in texels. The fill lies over it: with fill alpha 0.5, ring 1 and
// effect alpha 0.9, ringA is 0.45 and outA 0.95. Colour is divided by outA because the output is
// not premultiplied, so the discard must come before that division. In rectangle mode vShape holds
// the offset from the centre and the half size; coverage is 0.5 on the outline and full half a
// unit inside it.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec4 vShape;
in vec4 vParams;
in vec4 vEffectColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    if (vParams.y > 1.5) {
        float fill = texture(uTexture, vUv).a;
        float ring = 0.0;
        if (vParams.z > 0.0) {
            vec2 texel = 1.0 / vec2(textureSize(uTexture, 0));
            for (int i = 0; i < 16; ++i) {
                float a = float(i) * 0.3926991;
                vec2 d = vec2(cos(a), sin(a)) * texel * vParams.z;
                ring = max(ring, texture(uTexture, vUv + d).a);
                ring = max(ring, texture(uTexture, vUv + d * 0.5).a);
            }
        }
        float fillA = fill * vColour.a;
        float ringA = ring * vEffectColour.a * (1.0 - fillA);
        float outA = fillA + ringA;
        if (outA <= 0.0) discard;
        fragColour = vec4((vColour.rgb * fillA + vEffectColour.rgb * ringA) / outA, outA);
    } else {
        vec4 c = vColour * texture(uTexture, vUv);
        float r = vParams.x;
        vec2 q = abs(vShape.xy) - vShape.zw + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        fragColour = vec4(c.rgb, c.a * clamp(0.5 - d, 0.0, 1.0));
    }
}
)";

}  // namespace engine::shaders
