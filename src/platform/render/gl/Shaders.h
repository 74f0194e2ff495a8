/*
 * Holds the GLSL text of the mesh, shadow, sky, edge-smoothing, particle and interface programs. A
 * vertex and a fragment string link by the names and types of their in/out variables, so a change
 * to one needs the same change in its partner. Lit and depth vertices both go through
 * placeVertex(), which keeps shadows aligned with the rounded shapes. WATER, TERRAIN and SURFACES
 * choose code at compile time; the first two call fragment helpers that exist only with SURFACES
 * defined too. Full-screen triangles need no vertex buffer: gl_VertexID 0, 1, 2 gives the corners
 * (-1, -1), (3, -1), (-1, 3).
 */
#pragma once

// GLSL sources without the #version line (see shaderHeader()). Only constructs that
// OpenGL ES 3.0 also accepts: explicit attribute locations, no texture gather, no
// clamp-to-border, no bindless or geometry stages.

namespace engine::shaders {

/// Shared by the lit and the depth pass: the instance layout and where a vertex lands.
/// Per instance: model matrix (2-5), normal matrix (6-8), colour (9), style (10: surface,
/// rounded). Rounded boxes move each vertex in by the rounding radius, in metres, and back
/// out along the rounded normal (see MeshData's roundedBox); water rises and falls.
inline constexpr const char* kMeshCommon = R"(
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
layout(location = 10) in vec3 iStyle;
uniform float uTime;
uniform int uSurface;

vec3 partScale() {
    return vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
}

float roundingRadius(vec3 s) {
    return min(min(s.x, min(s.y, s.z)) * 0.25, 0.15);
}

// Gentle swell: three long waves crossing. xyz: height, slope along x, slope along z.
vec3 swell(vec2 p, float t) {
    vec3 h = vec3(0.0);
    vec2 d0 = vec2(0.80, 0.60);
    vec2 d1 = vec2(-0.45, 0.89);
    vec2 d2 = vec2(0.97, -0.24);
    float a0 = dot(d0, p) * 0.55 + t * 0.9;
    float a1 = dot(d1, p) * 0.9 + t * 1.3;
    float a2 = dot(d2, p) * 1.6 + t * 1.9;
    h += vec3(0.045 * sin(a0), 0.045 * 0.55 * cos(a0) * d0);
    h += vec3(0.025 * sin(a1), 0.025 * 0.9 * cos(a1) * d1);
    h += vec3(0.012 * sin(a2), 0.012 * 1.6 * cos(a2) * d2);
    return h;
}

// World position and normal of this vertex.
void placeVertex(out vec3 world, out vec3 normal, out vec3 local) {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 s = partScale();
    world = (model * vec4(aPosition, 1.0)).xyz;
    local = aPosition * s;
    if (iStyle.y > 0.5) {
        mat3 turn = mat3(iModel0.xyz / s.x, iModel1.xyz / s.y, iModel2.xyz / s.z);
        float r = roundingRadius(s);
        vec3 offset = r * (aNormal - sign(aPosition));
        world += turn * offset;
        local += offset;
        normal = normalize(turn * aNormal);
    } else {
        normal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    }
#ifdef WATER
    world.y += swell(world.xz, uTime).x;
#endif
}
)";

/// Instanced lit meshes (after kMeshCommon).
inline constexpr const char* kMeshVertex = R"(
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec4 vLightClip;
out vec3 vLocal;
flat out vec3 vScale;
void main() {
    vec3 world;
    vec3 normal;
    vec3 local;
    placeVertex(world, normal, local);
    vNormal = normal;
    vWorld = world;
    vLocal = local;
    vScale = partScale();
    vColour = iColour;
    // Looking up the shadow slightly off the surface keeps it free of acne.
    vLightClip = uLightViewProj * vec4(world + normal * uNormalOffset, 1.0);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Each surface adjusts base, wrap, rim and extra, then one lighting formula serves them all;
// unlisted uSurface values keep the defaults. Wrap widens the lit side: where dot(n, uToLight) is
// 0, wrap 0.3 gives 0.3 / 1.3 = 0.23. This swell() returns a normal, not a height, but its three
// long waves must keep the numbers of kMeshCommon's swell(), or the shading drifts off the moving
// vertices. Foam ends 0.55 outside a footprint, and the 8 in uFoam and its loop equals
// MeshPass::kMaxFoam. Points outside the shadow map count as sunlit.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec4 vLightClip;
in vec3 vLocal;
flat in vec3 vScale;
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
uniform float uTime;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec4 uFoam[8];
uniform int uFoamCount;
// The whole draw's surface (see Surface in RenderFrame.h). Water and terrain have programs
// of their own (WATER, TERRAIN defined): a software rasteriser runs every branch of a shader
// for every pixel, so the costly surfaces are kept out of the others' way.
uniform int uSurface;
out vec4 fragColour;

float sunVisibility() {
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // Four filtered taps (each already a 2 x 2 comparison) give nine taps' softness for less
    // than half the lookups.
    vec2 o = uShadowTexel * 1.1;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z - 0.0015)) +
                   texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z - 0.0015)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z - 0.0015)) +
                   texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z - 0.0015)));
}

#ifdef SURFACES
// A hash without sine: sine is slow in software rasterisers.
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

vec3 skyAlong(vec3 d) {
    return mix(uSkyHorizon, uSkyZenith, sqrt(clamp(d.y, 0.0, 1.0)));
}

// Slope of the swell plus a finer, faster ripple that only the shading sees.
vec3 swell(vec2 p, float t) {
    vec2 d0 = vec2(0.80, 0.60);
    vec2 d1 = vec2(-0.45, 0.89);
    vec2 d2 = vec2(0.97, -0.24);
    float a0 = dot(d0, p) * 0.55 + t * 0.9;
    float a1 = dot(d1, p) * 0.9 + t * 1.3;
    float a2 = dot(d2, p) * 1.6 + t * 1.9;
    vec2 slope = 0.045 * 0.55 * cos(a0) * d0 + 0.025 * 0.9 * cos(a1) * d1 +
                 0.012 * 1.6 * cos(a2) * d2;
    vec2 q = p * 3.1 + vec2(t * 0.7, -t * 0.5);
    slope += 0.08 * vec2(cos(q.x + 1.7 * sin(q.y * 0.7)), cos(q.y * 1.3 + sin(q.x * 0.9)));
    return normalize(vec3(-slope.x, 1.0, -slope.y));
}

float foamAt(vec2 p) {
    float d = 1e5;
    for (int i = 0; i < 8; ++i) {
        if (i >= uFoamCount) break;
        vec2 q = abs(p - uFoam[i].xy) - uFoam[i].zw;
        d = min(d, length(max(q, 0.0)) + min(max(q.x, q.y), 0.0));
    }
    float band = 1.0 - clamp(d / 0.55, 0.0, 1.0);
    if (band <= 0.0) return 0.0;
    float grain = noise(p * 4.5 + vec2(uTime * 0.35, -uTime * 0.25));
    float edge = smoothstep(0.86, 0.98, band);
    return max(edge, smoothstep(0.62, 0.8, band * 0.7 + grain * 0.45)) * 0.85;
}
#endif

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 base = vColour.rgb;
    float rim = 0.0;
    float wrap = 0.3;
    float fogScale = 1.0;
    vec3 extra = vec3(0.0);
#ifdef WATER
    {
        n = swell(vWorld.xz, uTime);
        // Slow patches of deeper and lighter water, and light crests drifting over them.
        base *= 0.9 + 0.16 * noise(vWorld.xz * 0.3 + vec2(uTime * 0.04, 0.0));
        vec2 c = vWorld.xz * vec2(1.1, 2.3) + vec2(uTime * 0.35, uTime * 0.12);
        float near = 1.0 - smoothstep(12.0, 35.0, distance(vWorld, uCameraPosition));
        extra = vec3(0.1 * near) * smoothstep(0.55, 0.85, noise(c + 0.6 * n.xz * 10.0));
        wrap = 0.0;
    }
#elif defined(TERRAIN)
    {
        // Terrain: grass where the face looks up, earth in soft layers on the sides.
        float patchy = noise(vWorld.xz * 1.6);
        vec3 grass = base * (0.9 + 0.18 * patchy);
        float layers = 0.5 + 0.5 * sin(vWorld.y * 16.0 + sin(vWorld.x * 1.3 + vWorld.z * 0.9) * 1.5);
        float depth = clamp(vLocal.y / max(vScale.y * 0.5, 0.01) * 0.5 + 0.5, 0.0, 1.0);
        vec3 earth = vec3(0.93, 0.76, 0.58) * (0.9 + 0.1 * layers) * mix(0.78, 1.0, depth);
        base = mix(earth, grass, smoothstep(0.55, 0.8, n.y));
    }
#elif defined(SURFACES)
    int surface = uSurface;
    if (surface == 3) {
        // Wood: grain runs along each part's longest side, rings across the other two.
        vec2 across;
        float along;
        if (vScale.x >= vScale.y && vScale.x >= vScale.z) {
            across = vLocal.yz; along = vLocal.x;
        } else if (vScale.y >= vScale.z) {
            across = vLocal.xz; along = vLocal.y;
        } else {
            across = vLocal.xy; along = vLocal.z;
        }
        // Broad streaks rather than fine lines: fine grain only shimmers at phone sizes.
        float wobble = noise(vec2(along * 4.0, across.x * 6.0));
        float grain = noise(vec2((across.x * 0.6 + across.y) * 28.0 + wobble * 2.5, along * 1.2));
        base *= 0.9 + 0.16 * grain;
        rim = 0.6;
    } else if (surface == 4) {
        // Stone: courses 8 cm high in world metres, so they keep their size as the block grows.
        float course = vWorld.y / 0.08;
        float row = floor(course);
        float f = fract(course);
        float joint = smoothstep(0.0, 0.08, f) * smoothstep(1.0, 0.92, f);
        float side = 1.0 - smoothstep(0.5, 0.8, abs(n.y));
        base *= mix(1.0, (0.86 + 0.14 * joint) * (0.95 + 0.08 * hash(vec2(row, 3.0))), side);
        rim = 0.5;
    } else if (surface == 5) {
        vec3 h = normalize(uToLight + toEye);
        extra = uLightColour * pow(max(dot(n, h), 0.0), 48.0) * 0.55;
        rim = 0.45;
    } else if (surface == 6) {
        base *= 0.88 + 0.22 * noise(vWorld.xz * 0.9 + vWorld.y);
        wrap = 0.6;
    } else if (surface == 7) {
        wrap = 2.0;
        fogScale = 0.45;
    }
#endif
    // Wrapped Lambert: the terminator is soft, faces turned away are not pitch dark.
    float diffuse = clamp((dot(n, uToLight) + wrap) / (1.0 + wrap), 0.0, 1.0);
    float shadow = mix(1.0, sunVisibility(), uShadowStrength);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + uLightColour * diffuse * shadow) + extra * shadow;
#ifdef WATER
    {
        // Water: the sky in it at grazing angles, the sun's glint, foam where it meets land.
        float facing = max(dot(n, toEye), 0.0);
        float grazing = 1.0 - facing;
        float g2 = grazing * grazing;
        float fresnel = 0.12 + 0.88 * g2 * g2 * grazing;
        vec3 mirrored = reflect(-toEye, n);
        vec3 sky = skyAlong(mirrored);
        lit = mix(lit, sky, clamp(fresnel * 0.9, 0.0, 0.85));
        // Powers by squaring: pow is two transcendentals per pixel in software.
        float toSun = max(dot(mirrored, uToLight), 0.0);
        float s2 = toSun * toSun;
        float s4 = s2 * s2;
        // A broad sheen shows the ripples even where the water looks straight down.
        float sheen = s4 * s4;
        float s32 = sheen * sheen * sheen * sheen;
        float glint = s32 * s32 * s32 * s32;
        lit += uLightColour * (glint * 1.6 + sheen * 0.22) * shadow;
        lit = mix(lit, vec3(0.97, 0.99, 1.0) * (0.75 + 0.25 * shadow), foamAt(vWorld.xz) * 0.9);
    }
#elif defined(SURFACES)
    if (rim > 0.0) {
        float edge = 1.0 - max(dot(n, toEye), 0.0);
        edge = edge * edge * edge;
        lit += skyAlong(n) * edge * rim * (0.5 + 0.5 * shadow);
    }
#endif
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uCameraPosition));
    fragColour = vec4(mix(lit, uFogColour, fog * fogScale), 1.0);
}
)";

/// Depth-only pass into the shadow map (after kMeshCommon).
inline constexpr const char* kDepthVertex = R"(
uniform mat4 uLightViewProj;
void main() {
    vec3 world;
    vec3 normal;
    vec3 local;
    placeVertex(world, normal, local);
    gl_Position = uLightViewProj * vec4(world, 1.0);
}
)";

// Pairs with kDepthVertex, which passes nothing on. The depth stored is the one rasterised from
// gl_Position, since gl_FragDepth is left alone, and that also lets the GPU test depth before
// shading. The constant colour carries no information and is dropped when the target has no colour
// attachment.
inline constexpr const char* kDepthFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

/// One triangle over the whole screen, at the far plane.
inline constexpr const char* kFullScreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

/// The sky's triangle: drawn last of the opaque passes at the far plane, so only the pixels
/// the scene leaves open are shaded. The view ray is found per corner: on the screen's plane
/// it is affine, so interpolating it is exact and the pixels skip two matrix products.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Above the horizon the square root brings the zenith colour in early: h = 0.25 is already
// halfway. It is the same curve as skyAlong() in kMeshFragment, so change both or reflections stop
// matching the sky. Below, the horizon colour holds down to h = -0.05 and uBelow takes over fully
// at -0.5; the haze band ends at |h| = 1/9. The sun is a wide glow plus a tight disc. Clamping the
// dot product at 0 matters because even powers would show a second sun opposite the first.
// uToLight must have unit length: 1.01 to the power 256 is already about 12.8.
inline constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uToLight;
uniform vec3 uSunColour;
out vec4 fragColour;
void main() {
    vec3 dir = normalize(vRay);
    float h = dir.y;
#ifdef SURFACES
    // Below the horizon the sky stays haze for a while, so the fogged sea runs into it; a
    // bright band of haze sits on the horizon.
    vec3 c = h >= 0.0 ? mix(uHorizon, uZenith, sqrt(clamp(h, 0.0, 1.0)))
                      : mix(uHorizon, uBelow, smoothstep(0.05, 0.5, -h));
    float haze = max(1.0 - abs(h) * 9.0, 0.0);
    c = mix(c, min(uHorizon * 1.06 + 0.03, vec3(1.0)), haze * haze * 0.6);
#else
    vec3 c = h >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.4))
                      : mix(uHorizon, uBelow, pow(clamp(-h, 0.0, 1.0), 0.35));
#endif
    float sun = max(dot(dir, uToLight), 0.0);
#ifdef SURFACES
    float s2 = sun * sun;
    float s8 = s2 * s2;
    s8 *= s8;
    float s256 = s8 * s8;  // 16
    s256 *= s256;          // 32
    s256 *= s256;          // 64
    s256 *= s256;          // 128
    s256 *= s256;          // 256
    c += uSunColour * (s2 * s2 * s2 * 0.10 + s256 * 0.6);
#else
    c += uSunColour * (pow(sun, 6.0) * 0.10 + pow(sun, 300.0) * 0.6);
#endif
    fragColour = vec4(c, 1.0);
}
)";

/// Full-screen pass: a cheap FXAA-style edge blend for contexts without multisampling. The
/// neighbours are fetched unfiltered, the cheapest lookup a software rasteriser has; only
/// pixels on an edge pay for the four filtered taps of the blend.
inline constexpr const char* kEdgeSmoothFragment = R"(
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColour;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 near(ivec2 p, ivec2 offset, ivec2 last) {
    return texelFetch(uScene, clamp(p + offset, ivec2(0), last), 0).rgb;
}
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, p, 0).rgb;
    vec3 nw = near(p, ivec2(-1, -1), last);
    vec3 ne = near(p, ivec2(1, -1), last);
    vec3 sw = near(p, ivec2(-1, 1), last);
    vec3 se = near(p, ivec2(1, 1), last);
    float lm = luma(m), lnw = luma(nw), lne = luma(ne), lsw = luma(sw), lse = luma(se);
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    // Flat areas, most of the screen, keep their pixel.
    if (hi - lo < max(0.04, hi * 0.12)) {
        fragColour = vec4(m, 1.0);
        return;
    }
    vec2 uv = vNdc * 0.5 + 0.5;
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uScene, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, uv - dir * 0.5).rgb +
                               texture(uScene, uv + dir * 0.5).rgb);
    float lb = luma(b);
    fragColour = vec4((lb < lo || lb > hi) ? a : b, 1.0);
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

// vCorner runs from -1 to 1 over the quad and is not rotated itself; the vertex shader turns the
// quad, so the shape turns with it. vShape is equal at all four corners and stays constant across
// the quad, with 0.5 separating the 0 and 1 that ParticlePass writes. For squares, d is the signed
// distance to a rounded square of half width 0.6 + 0.3 = 0.9 and corner radius 0.3. At the middle
// of a quad's side, (1, 0), d is 0.4 - 0.3 = 0.1, beyond the 0.08 edge band. Discarded pixels
// write neither colour nor depth.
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

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec4 vShape;
in vec4 vParams;
in vec4 vEffectColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    // One tap for both kinds: a software rasteriser runs both sides of the branch below.
    vec4 texel = texture(uTexture, vUv);
    if (vParams.y > 1.5) {
        // Text textures hold the coverage in red and, outlined, the outline's in green (see
        // textCoverage).
        float fill = texel.r;
        float ring = vParams.z > 0.0 ? texel.g : 0.0;
        float fillA = fill * vColour.a;
        float ringA = ring * vEffectColour.a * (1.0 - fillA);
        float outA = fillA + ringA;
        if (outA <= 0.0) discard;
        fragColour = vec4((vColour.rgb * fillA + vEffectColour.rgb * ringA) / outA, outA);
    } else {
        vec4 c = vColour * texel;
        float r = vParams.x;
        vec2 q = abs(vShape.xy) - vShape.zw + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        // Fading inward, the rounding's cut corners stay solid: solid from the edge (d = 0)
        // outward, clear vParams.w pixels inside it.
        float a = vParams.w > 0.0 ? clamp(1.0 + d / vParams.w, 0.0, 1.0)
                                  : clamp(0.5 - d, 0.0, 1.0);
        fragColour = vec4(c.rgb, c.a * a);
    }
}
)";

}  // namespace engine::shaders
