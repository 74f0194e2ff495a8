/*
 * Draws one frame description with OpenGL: shadow map, solid meshes, water, sky, transparent
 * quads, then the interface on top. The create step builds the GPU passes, and draw runs them in a
 * fixed order against shared GL state, each pass relying on the depth, blend and framebuffer
 * settings left by the one before. At High quality it adds clouds and foam, and may route the
 * scene through an off-screen texture for edge smoothing. Reading pixels back depends on the size
 * and framebuffer that the last completed draw left behind. A current GL context is needed
 * throughout, destruction included.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>
#include <utility>

#include "GlApi.h"
#include "gl/MeshPass.h"
#include "gl/ParticlePass.h"
#include "gl/PassTimer.h"
#include "gl/Shaders.h"
#include "gl/ShadowFit.h"
#include "gl/ShadowMap.h"
#include "gl/SkyPalette.h"
#include "gl/TextCache.h"
#include "gl/TextureStore.h"
#include "gl/UiBatch.h"
#include "gl/UiPass.h"
#include "platform/render/TextMeasure.h"

namespace engine {
namespace {

// World texts are rasterised at this size and scaled; large enough to stay sharp up close.
constexpr int kWorldTextPixels = 64;
// In raster pixels, so it scales with the text: 4 of 64 pixels is a sixteenth of the line height,
// about 0.03 m on a 0.5 m line.
constexpr float kWorldTextOutline = 4.0f;

// A configured path wins without being checked here. An empty result, or a font that fails to
// load, leaves the renderer running with texts and labels skipped.
std::optional<std::string> locateFont(const RendererConfig& config) {
    if (!config.fontPath.empty()) return config.fontPath;
    return rendererFontFile();
}

// Low-poly clouds: faceted lumps on a wide ring beyond the islands, drifting round it slowly.
// Fixed shapes (no randomness) so screenshots and tests see the same sky for the same time.
void addClouds(std::vector<MeshInstance>& out, float time) {
    // Slots are 2π/14, about 0.449 rad apart. The sine jitter moves two neighbours by at most 0.42
    // rad relative to each other, so clouds keep their order round the ring.
    constexpr int kClouds = 14;
    // A full turn takes about 1795 seconds, roughly half an hour.
    constexpr float kDrift = 0.0035f;  // radians per second round the ring
    for (int c = 0; c < kClouds; ++c) {
        const float fc = static_cast<float>(c);
        const float angle =
            fc * (6.2831853f / kClouds) + 0.21f * std::sin(fc * 2.3f) + time * kDrift;
        // The sines only spread the values: radius runs from 73 to 117 m, height from 13 to 22 m
        // and size from 9 to 14 m, the same for a given index on each call.
        const float radius = 95.0f + 22.0f * std::sin(fc * 1.7f);
        const float height = 13.0f + 9.0f * (0.5f + 0.5f * std::sin(fc * 3.1f));
        const float size = 9.0f + 5.0f * (0.5f + 0.5f * std::cos(fc * 2.1f));
        const glm::vec3 centre(radius * std::cos(angle), height, radius * std::sin(angle));
        const glm::vec3 along(-std::sin(angle), 0.0f, std::cos(angle));  // across the view
        // Gives 3, 4 or 5 lumps in turn. The offsets below are centred on zero, so 4 lumps sit at
        // -1.5, -0.5, 0.5 and 1.5 steps along the ring's tangent.
        const int puffs = 3 + c % 3;
        for (int p = 0; p < puffs; ++p) {
            const float fp = static_cast<float>(p) - 0.5f * static_cast<float>(puffs - 1);
            // Lumps shrink towards the ends: with five of them the middle has 1.0 and the
            // outermost, two steps out, 0.56. The height offset uses the same factor, so the
            // smaller ends also sit a little lower.
            const float grow = 1.0f - 0.22f * std::abs(fp);
            const glm::vec3 at = centre + along * (fp * size * 0.42f) +
                                 glm::vec3(0, size * 0.12f * grow - size * 0.1f, 0);
            glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
            m = glm::rotate(m, angle + fc + static_cast<float>(p), glm::vec3(0, 1, 0));
            m = glm::scale(m, glm::vec3(size * 0.75f * grow, size * 0.45f * grow, size * 0.6f));
            // The false keeps clouds out of the shadow casters. They drift each frame, so casting
            // would also defeat the reuse of the shadow map in draw.
            out.push_back(
                {MeshKind::Rock, m, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f), false, Surface::Cloud});
        }
    }
}

// Island footprints on the water: terrain and stone that reach down to the water's height.
void findFoam(const std::vector<MeshInstance>& meshes, std::vector<glm::vec4>& foam) {
    // The list is reused between frames, so it is emptied first. Without a water surface it stays
    // empty.
    foam.clear();
    float waterY = 0.0f;
    bool water = false;
    for (const MeshInstance& m : meshes) {
        if (m.surface == Surface::Water) {
            // Translation column of the matrix. Only the first water instance counts; a second one
            // at another height would get no foam of its own.
            waterY = m.world[3].y;
            water = true;
            break;
        }
    }
    if (!water) return;
    for (const MeshInstance& m : meshes) {
        if (m.surface != Surface::Terrain && m.surface != Surface::Stone) continue;
        if (m.mesh != MeshKind::Box && m.mesh != MeshKind::RoundedBox && m.mesh != MeshKind::Rock)
            continue;
        // The box's extent along the world axes.
        glm::vec3 half(0.0f);
        // Summing the absolute half axes gives the world-aligned bounds of a rotated box. A 4 by 2
        // m footprint turned 45 degrees about y gets (4 · 0.707 + 2 · 0.707) / 2, about 2.12 m, as
        // its half extent in both x and z.
        for (int axis = 0; axis < 3; ++axis) half += glm::abs(glm::vec3(m.world[axis])) * 0.5f;
        const glm::vec3 c(m.world[3]);
        // Keeps boxes whose height range meets the water level within 0.1 m. With water at -2, a
        // box whose bottom is at -1.95 still counts, and one ending at -1.8 does not.
        if (c.y - half.y > waterY + 0.1f || c.y + half.y < waterY - 0.1f) continue;
        // Packed as centre x, centre z, half width x, half width z; the height is dropped because
        // foam lies on the water plane.
        foam.emplace_back(c.x, c.z, half.x, half.z);
        // The list stops at the pass's limit, so with too many islands the earlier meshes in the
        // frame win.
        if (static_cast<int>(foam.size()) == MeshPass::kMaxFoam) return;
    }
}

}  // namespace

// The scene drawn into a texture so the edge pass can read it.
struct SceneTarget {
    // Zero means "not created". The GL delete calls ignore the name 0, so release can run on an
    // empty or half-built target, and more than once.
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    ~SceneTarget() { release(); }
    void release() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colour);
        glDeleteRenderbuffers(1, &depth);
        framebuffer = colour = depth = 0;
        width = height = 0;
    }
    // Makes the target match the drawable size and rebuilds it only when that changes. A rebuild
    // leaves this framebuffer bound, so the caller must note its own binding beforehand and bind
    // what it wants afterwards. False means there is nothing to draw into.
    bool ensure(int w, int h) {
        if (framebuffer && w == width && h == height) return true;
        release();
        glGenFramebuffers(1, &framebuffer);
        glGenTextures(1, &colour);
        glGenRenderbuffers(1, &depth);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps. This texture has one level only, so
        // without a plain filter it would be incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok) {
            std::fprintf(stderr, "render: the edge pass's target is incomplete; drawn without\n");
            // Also resets the stored size, so a later call does not mistake the broken target for
            // a usable one.
            release();
            return false;
        }
        width = w;
        height = h;
        return true;
    }
};

// All GPU objects and the state that outlives a frame. It is created before the passes are
// initialised, so its destructor must cope with members that were never set up.
struct Renderer::Impl {
    RendererConfig config;
    TextureStore textures;
    MeshPass meshes;
    ShadowMap shadowMap;
    ParticlePass particles;
    UiPass ui;
    GlProgram sky;
    GlProgram edgeSmooth;
    SceneTarget sceneTarget;
    // Set when the smoothing program fails to build; draw then never asks for the off-screen
    // target.
    bool edgeTargetFailed = false;
    bool softwareRasteriser = false;
    // The frame's meshes plus the clouds, filled only at High quality. Kept as a member so its
    // storage is reused from frame to frame.
    std::vector<MeshInstance> meshList;
    std::vector<glm::vec4> foam;
    // Holds no attributes. Core profile OpenGL refuses to draw without a bound vertex array, even
    // when the vertices come from the shader alone.
    GLuint emptyVao = 0;
    std::unique_ptr<TextCache> text;
    UiBatch uiBatch;
    UiBatch worldBatch;
    std::unique_ptr<PassTimer> timer;
    RenderStats stats;
    // Empty until the first draw, so the first frame takes its ambient light from the sky whatever
    // version number it carries.
    std::optional<std::uint32_t> environmentVersion;
    SkyPalette ambientPalette{};
    int lastWidth = 0;
    int lastHeight = 0;
    bool missingTextureReported = false;
    // The light's matrix the shadow map holds the casters for; none until one is drawn.
    std::optional<glm::mat4> shadowDrawnFor;
    // Counts draws over the renderer's whole life, not per frame; it picks which ones are timed.
    std::uint64_t draws = 0;

    ~Impl() { glDeleteVertexArrays(1, &emptyVao); }

    void drawSky(const SkyPalette& palette, const glm::mat4& viewProj, const glm::vec3& toLight,
                 const glm::vec3& sunColour);
    void buildWorldTexts(const RenderFrame& frame);
    void buildInterface(const RenderFrame& frame);
    GLuint textureFor(TextureId id);
};

// Two different fallbacks: "no texture" gives the white texture, so the colour shows unchanged,
// while an unknown id gives 0 and leaves the choice to the caller. The message appears once per
// renderer, not once per frame.
GLuint Renderer::Impl::textureFor(TextureId id) {
    if (id == kNoTexture) return textures.white();
    if (const TextureStore::Entry* e = textures.find(id)) return e->gl;
    if (!missingTextureReported) {
        std::fprintf(stderr, "render: frame refers to unknown texture id %u; drawn untextured\n",
                     id);
        missingTextureReported = true;
    }
    return 0;
}

const char* renderPassName(RenderPass pass) {
    switch (pass) {
        case RenderPass::Shadow:
            return "shadow";
        case RenderPass::Meshes:
            return "meshes";
        case RenderPass::Water:
            return "water";
        case RenderPass::Sky:
            return "sky";
        case RenderPass::Transparent:
            return "transparent";
        case RenderPass::EdgeSmoothing:
            return "edges";
        case RenderPass::Interface:
            return "interface";
    }
    return "?";
}

// Draws three vertices with no vertex buffer; the inverse matrix lets the shader turn screen
// positions back into view directions. Depth function, depth mask and culling are the caller's job
// and must be set before the call.
void Renderer::Impl::drawSky(const SkyPalette& palette, const glm::mat4& viewProj,
                             const glm::vec3& toLight, const glm::vec3& sunColour) {
    glUseProgram(sky.id());
    glUniformMatrix4fv(sky.uniform("uInverseViewProj"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProj)));
    glUniform3fv(sky.uniform("uZenith"), 1, glm::value_ptr(palette.zenith));
    glUniform3fv(sky.uniform("uHorizon"), 1, glm::value_ptr(palette.horizon));
    glUniform3fv(sky.uniform("uBelow"), 1, glm::value_ptr(palette.below));
    glUniform3fv(sky.uniform("uToLight"), 1, glm::value_ptr(toLight));
    glUniform3fv(sky.uniform("uSunColour"), 1, glm::value_ptr(sunColour));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
}

// Rebuilds the batch of world quads from cached text textures. Without a font the batch is left
// empty, so drawing it is harmless to the rest of the frame.
void Renderer::Impl::buildWorldTexts(const RenderFrame& frame) {
    worldBatch.clear();
    if (!text) return;
    for (const WorldText& t : frame.texts) {
        const float outline = t.effect == TextEffect::Outline ? kWorldTextOutline : 0.0f;
        const TextCache::Entry* e = text->get(t.text, kWorldTextPixels, t.align, outline);
        if (!e || !(t.size > 0)) continue;
        // Metres per raster pixel: a 0.5 m line gives 0.5 / 64, about 0.0078 m.
        const float mpp = t.size / static_cast<float>(kWorldTextPixels);
        const glm::vec3 right = t.rotation * glm::vec3(1, 0, 0);
        const glm::vec3 up = t.rotation * glm::vec3(0, 1, 0);
        const float textW = static_cast<float>(e->textWidth) * mpp;
        const float textH = static_cast<float>(e->textHeight) * mpp;
        float left = -textW * 0.5f;
        if (t.align == TextAlign::Left) left = 0.0f;
        if (t.align == TextAlign::Right) left = -textW;
        // The texture has a border around the glyphs for the outline. The quad grows by that
        // border on all sides after alignment, so the glyphs themselves, not the border, line up
        // with the anchor.
        const float pad = static_cast<float>(e->padding) * mpp;
        const float x0 = left - pad, x1 = left + textW + pad;
        const float y0 = -textH * 0.5f - pad, y1 = textH * 0.5f + pad;
        auto corners = [&](glm::vec3 shift) {
            const glm::vec3 base = t.position + shift;
            return std::array<glm::vec3, 4>{
                base + right * x0 + up * y0, base + right * x1 + up * y0,
                base + right * x1 + up * y1, base + right * x0 + up * y1};
        };
        // The shadow is added before the text because the quads blend in order. It shifts 6% of
        // the line height to the right and down, 0.03 m each way for a 0.5 m line.
        if (t.effect == TextEffect::Shadow) {
            const auto c = corners((right - up) * (0.06f * t.size));
            worldBatch.addWorldText(c.data(), e->texture, t.effectColour, 0.0f, {});
        }
        const auto c = corners(glm::vec3(0.0f));
        worldBatch.addWorldText(c.data(), e->texture, t.colour, e->outline, t.effectColour);
    }
}

// Turns the items into quads in list order, which is also the order of overlap: later items cover
// earlier ones.
void Renderer::Impl::buildInterface(const RenderFrame& frame) {
    uiBatch.clear();
    for (const UiItem& item : frame.interface) {
        if (const auto* r = std::get_if<UiRectangle>(&item)) {
            const GLuint tex = textureFor(r->texture);
            // An unknown texture falls back to white here, so the rectangle keeps its shape and
            // colour, unlike an image, which is left out.
            uiBatch.addRect(r->rect, r->dimmed ? dimmedColour(r->colour) : r->colour,
                            r->cornerRadius, tex ? tex : textures.white(), r->fadeInward);
        } else if (const auto* img = std::get_if<UiImage>(&item)) {
            // An image without its texture shows nothing rather than a white box.
            const GLuint tex = img->texture == kNoTexture ? 0 : textureFor(img->texture);
            if (tex) {
                uiBatch.addRect(img->rect, img->dimmed ? dimmedColour(img->colour) : img->colour,
                                img->cornerRadius, tex);
            }
        } else if (const auto* label = std::get_if<UiLabel>(&item)) {
            if (!text) continue;
            const float outline =
                label->effect == TextEffect::Outline
                    ? std::min(label->effectSize, static_cast<float>(TextCache::kPadding))
                    : 0.0f;
            // The size is rounded to whole pixels, so 31.6 and 32.2 both ask for the 32 pixel
            // raster. The outline was capped at the cache's padding above, since a wider ring
            // would be cut off at the texture's edge.
            const TextCache::Entry* e =
                text->get(label->text, static_cast<int>(std::lround(label->pixelSize)),
                          label->align, outline);
            if (!e) continue;
            const UiRect place =
                placeText(label->rect, static_cast<float>(e->textWidth),
                          static_cast<float>(e->textHeight), label->align, label->verticalAlign);
            const float pad = static_cast<float>(e->padding);
            const UiRect quad{place.x - pad, place.y - pad, static_cast<float>(e->width),
                              static_cast<float>(e->height)};
            const glm::vec4 fill = label->dimmed ? dimmedColour(label->colour) : label->colour;
            const glm::vec4 effect =
                label->dimmed ? dimmedColour(label->effectColour) : label->effectColour;
            if (label->effect == TextEffect::Shadow) {
                // A whole-pixel offset keeps the shadow on the same pixel alignment as the label,
                // so both look equally sharp.
                const float d = std::round(label->effectSize);
                uiBatch.addText({quad.x + d, quad.y + d, quad.width, quad.height}, e->texture,
                                effect, 0.0f, {});
            }
            uiBatch.addText(quad, e->texture, fill, e->outline, effect);
        }
    }
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the owned Impl must be a complete type where it is deleted.
Renderer::~Renderer() = default;

// Returns null when the context is too old or a required pass fails. A missing font, a failed
// smoothing program or absent timers only reduce what is drawn or measured.
std::unique_ptr<Renderer> Renderer::create(const RendererConfig& config) {
    const int version = glVersion();
    const bool desktop = glIsDesktop();
    // Versions are major times ten plus minor, so 33 stands for 3.3.
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        std::fprintf(stderr, "render: needs OpenGL 3.3 or OpenGL ES 3.0, context has %s %d.%d\n",
                     desktop ? "OpenGL" : "OpenGL ES", version / 10, version % 10);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->config = config;
    if (impl->config.shadowMapSize < 64) impl->config.shadowMapSize = 64;
    const bool high = config.quality == RendererQuality::High;
    const std::string skyFragment =
        std::string(high ? "#define SURFACES 1\n" : "") + shaders::kSkyFragment;
    // Stops at the first failure. The partly initialised Impl is then freed by its owner on
    // return.
    if (!impl->meshes.init(high) || !impl->particles.init() || !impl->ui.init() ||
        !impl->sky.build("sky", shaders::kSkyVertex, skyFragment.c_str()) ||
        !impl->shadowMap.init(impl->config.shadowMapSize)) {
        return nullptr;
    }
    // A failed edge pass only costs the smoothing.
    if (high && !impl->edgeSmooth.build("edge smoothing", shaders::kFullScreenVertex,
                                        shaders::kEdgeSmoothFragment)) {
        impl->edgeTargetFailed = true;
    }
    glGenVertexArrays(1, &impl->emptyVao);
    if (config.timePasses) impl->timer = std::make_unique<PassTimer>();
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        const std::string renderer(name);
        impl->softwareRasteriser = renderer.find("llvmpipe") != std::string::npos ||
                                   renderer.find("softpipe") != std::string::npos;
    }
    if (auto font = locateFont(config)) {
        if (auto rasterizer = TextRasterizer::create(*font)) {
            impl->text = std::make_unique<TextCache>(std::move(rasterizer));
        }
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

// Runs the passes in order and ends with the caller's framebuffer bound. Both the stats and the
// recorded size describe the last call, except that a skipped draw clears the stats but keeps the
// old size.
void Renderer::draw(const RenderFrame& frame, int drawableWidth, int drawableHeight) {
    Impl& r = *impl_;
    r.stats = RenderStats{};
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        std::fprintf(stderr, "render: draw skipped, drawable size %dx%d\n", drawableWidth,
                     drawableHeight);
        return;
    }
    // Must be read before the scene target or shadow map is touched, as those bind framebuffers of
    // their own. The sample count belongs to this binding too.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    r.stats.samples = samples;
    const bool high = r.config.quality == RendererQuality::High;
    // A multisampled framebuffer on a GPU is smooth already. The others get the cheap edge
    // pass, and so do software rasterisers even when they report samples: under Xvfb, Mesa's
    // llvmpipe reports four and still hands back stair-stepped edges.
    const bool multisampled = samples > 1 && !r.softwareRasteriser;
    // The size check comes last so that Low quality and multisampled contexts never allocate the
    // off-screen target.
    const bool smoothEdges = high && !multisampled && !r.edgeTargetFailed &&
                             r.sceneTarget.ensure(drawableWidth, drawableHeight);

    // The sky shows its tint at once; ambient light only follows when the game asks.
    const SkyPalette palette = skyPaletteFor(frame.sky.tint);
    if (!r.environmentVersion || *r.environmentVersion != frame.sky.environmentVersion) {
        r.ambientPalette = palette;
        r.environmentVersion = frame.sky.environmentVersion;
    }

    const CameraView& cam = frame.camera;
    const float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
    // Bad planes are replaced rather than passed on, since the projection needs 0 < near < far.
    // Near 0.3 with far 0.2 gives a far plane of 1000.3.
    const float nearPlane = cam.nearPlane > 0 ? cam.nearPlane : 0.1f;
    const float farPlane = cam.farPlane > nearPlane ? cam.farPlane : nearPlane + 1000.0f;
    const glm::mat4 projection =
        glm::perspective(glm::radians(cam.fovYDegrees), aspect, nearPlane, farPlane);
    const glm::mat4 viewProj = projection * cam.view;
    // Normalising a zero vector would give NaN and spoil all the lighting, so a direction that
    // short becomes straight down.
    const glm::vec3 dir = glm::length(frame.light.direction) > 1e-6f
                              ? glm::normalize(frame.light.direction)
                              : glm::vec3(0, -1, 0);
    const glm::vec3 toLight = -dir;
    const glm::vec3 lightColour = frame.light.colour * frame.light.intensity;

    const std::vector<MeshInstance>* meshes = &frame.meshes;
    if (high) {
        r.meshList = frame.meshes;
        addClouds(r.meshList, frame.time);
        // Searches the frame's own meshes, not the list with clouds added.
        findFoam(frame.meshes, r.foam);
        meshes = &r.meshList;
    } else {
        r.foam.clear();
    }
    r.meshes.upload(*meshes);
    // Counts what the game sent; the clouds are not included.
    r.stats.meshInstances = static_cast<int>(frame.meshes.size());
    r.stats.shadowCasters = r.meshes.casterCount();
    const ShadowFit fit =
        r.stats.shadowCasters > 0 ? fitShadow(frame, r.shadowMap.size()) : ShadowFit{};
    // The count starts at 0, so the first draw is timed and then one in kTimedDrawEvery. On the
    // others the timer is null and the two helpers below do nothing.
    PassTimer* timer = r.draws++ % kTimedDrawEvery == 0 ? r.timer.get() : nullptr;
    r.stats.passesTimed = timer != nullptr;
    const auto begin = [timer](RenderPass pass) {
        if (timer) timer->begin(pass);
    };
    const auto end = [timer] {
        if (timer) timer->end();
    };
    if (fit.valid) {
        // Most frames move nothing that casts (the menu, a stack at rest, the aim in kick
        // mode): the map drawn for them still holds, and its pass is skipped.
        r.stats.shadowMapReused = r.meshes.castersUnchanged() && r.shadowDrawnFor == fit.viewProj;
        if (!r.stats.shadowMapReused) {
            // Each timer starts once its pass's target is bound: a software rasteriser starts
            // a new batch there, and one begun in the batch before may never be stamped.
            r.shadowMap.begin();
            begin(RenderPass::Shadow);
            r.stats.drawCalls += r.meshes.drawDepth(fit.viewProj);
            r.shadowMap.end();
            end();
            r.shadowDrawnFor = fit.viewProj;
        }
        r.stats.shadowPass = true;
    }

    glBindFramebuffer(GL_FRAMEBUFFER,
                      smoothEdges ? r.sceneTarget.framebuffer : static_cast<GLuint>(target));
    glViewport(0, 0, drawableWidth, drawableHeight);
    // Clearing obeys the depth mask, so writing must be on first. Colour is not cleared because
    // the sky later fills what the meshes leave open.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_BLEND);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A mirrored view (the game's left-handed picture) turns front faces clockwise.
    glFrontFace(glm::determinant(glm::mat3(frame.camera.view)) < 0.0f ? GL_CW : GL_CCW);
    MeshLighting lighting;
    lighting.viewProj = viewProj;
    lighting.lightViewProj = fit.viewProj;
    lighting.toLight = toLight;
    lighting.lightColour = lightColour;
    // Ambient light uses the remembered palette, while fog and the water's sky colours use this
    // frame's, so they can differ until the environment version changes.
    lighting.ambientSky = r.ambientPalette.ambientSky;
    lighting.ambientGround = r.ambientPalette.ambientGround;
    lighting.cameraPosition = cam.position;
    lighting.fogColour = palette.horizon;
    // Keeps the range from collapsing: start 35 with end 20 becomes 35 to 35.01.
    lighting.fogRange = {frame.sky.fogStart,
                         std::max(frame.sky.fogEnd, frame.sky.fogStart + 0.01f)};
    lighting.skyZenith = palette.zenith;
    lighting.skyHorizon = palette.horizon;
    lighting.time = frame.time;
    lighting.foam = r.foam;
    lighting.shadowMap = r.shadowMap.texture();
    // Strength 0 switches shadows off when there is no valid fit, whatever the map still holds.
    lighting.shadowStrength = fit.valid ? std::clamp(frame.light.shadowStrength, 0.0f, 1.0f) : 0.0f;
    lighting.shadowTexel = 1.0f / static_cast<float>(r.shadowMap.size());
    lighting.normalOffset = fit.texelWorld * 1.5f;
    // Nearer layers first: the depth test then spares the software rasteriser the shading of
    // the water under the islands and of the sky behind everything.
    for (const auto& [pass, layer] : {std::pair{RenderPass::Meshes, MeshPass::Layer::Solid},
                                      std::pair{RenderPass::Water, MeshPass::Layer::Water}}) {
        if (!r.meshes.has(layer)) continue;
        begin(pass);
        r.stats.drawCalls += r.meshes.drawLit(lighting, layer);
        end();
    }

    begin(RenderPass::Sky);
    // Culling stays off for the rest of the draw, so text quads are not dropped for their winding,
    // which the y-down interface projection reverses.
    glDisable(GL_CULL_FACE);
    // Lets a sky at exactly the cleared depth of 1.0 pass, which the strict comparison would
    // reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    r.drawSky(palette, viewProj, toLight, lightColour);
    glDepthFunc(GL_LESS);
    end();

    // Transparent layers: texts and particles test depth but do not write it.
    const bool transparent = !frame.texts.empty() || !frame.particles.empty();
    if (transparent) begin(RenderPass::Transparent);
    glEnable(GL_BLEND);
    // Alpha uses its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, and an opaque
    // target stays at 1. The colour factors would give 0.5 instead.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    r.buildWorldTexts(frame);
    r.stats.drawCalls += r.ui.draw(r.worldBatch, viewProj);
    r.stats.drawCalls += r.particles.draw(frame.particles, cam.view, projection);
    r.stats.particles = static_cast<int>(frame.particles.size());
    if (transparent) end();

    glDisable(GL_DEPTH_TEST);
    // Copies the smoothed scene into the caller's framebuffer with blending off, so it replaces
    // what was there. The interface comes afterwards and goes directly to that framebuffer, which
    // keeps its text out of the filter.
    if (smoothEdges) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        begin(RenderPass::EdgeSmoothing);
        glDisable(GL_BLEND);
        glUseProgram(r.edgeSmooth.id());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, r.sceneTarget.colour);
        glUniform1i(r.edgeSmooth.uniform("uScene"), 0);
        glUniform2f(r.edgeSmooth.uniform("uTexel"), 1.0f / static_cast<float>(drawableWidth),
                    1.0f / static_cast<float>(drawableHeight));
        glBindVertexArray(r.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        ++r.stats.drawCalls;
        r.stats.edgeSmoothing = true;
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        end();
    }
    begin(RenderPass::Interface);
    r.buildInterface(frame);
    // Bottom and top are swapped so that y = 0 is the top edge and y grows downwards, matching the
    // interface rectangles.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(drawableWidth),
                                        static_cast<float>(drawableHeight), 0.0f, -1.0f, 1.0f);
    r.stats.drawCalls += r.ui.draw(r.uiBatch, pixels);
    r.stats.uiItems = static_cast<int>(frame.interface.size());
    end();
    if (timer) timer->endFrame();
    // Tests the renderer's timer, not this draw's, so results from earlier timed draws are still
    // reported on untimed ones.
    if (r.timer) {
        r.stats.passMilliseconds = r.timer->milliseconds();
        r.stats.passTimesKnown = r.timer->known();
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Comes after the last use of cached entries; both batches refer to the cache's textures until
    // they are drawn.
    if (r.text) r.text->endFrame();
    r.lastWidth = drawableWidth;
    r.lastHeight = drawableHeight;
}

// Reads whichever framebuffer is bound, so call it after draw and before binding another one. The
// result is tightly packed RGB with the top row first, or an empty image if nothing has been
// drawn.
Image Renderer::readPixels() const {
    Image image;
    const int w = impl_->lastWidth;
    const int h = impl_->lastHeight;
    if (w <= 0 || h <= 0) return image;
    image.width = w;
    image.height = h;
    image.channels = 3;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    // RGBA is the one read format every GL and GLES implementation must support. Read a band
    // of rows at a time: a whole frame in RGBA beside its RGB copy would be megabytes more at
    // the moment a game over takes its screenshot.
    constexpr int kBandRows = 64;
    // At 1920 pixels wide a band takes 491,520 bytes, against about 8.3 million for all 1080 rows.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * std::min(h, kBandRows) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int bottom = 0; bottom < h; bottom += kBandRows) {
        // The last band may be short: 1080 rows make 16 full bands and one of 56.
        const int rows = std::min(kBandRows, h - bottom);
        glReadPixels(0, bottom, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (int r = 0; r < rows; ++r) {
            // GL rows start at the bottom.
            const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(r) * w * 4;
            // Flips the picture. With h = 1080, the first row read goes to y = 1079 and the last,
            // bottom 1024 plus r 55, to y = 0.
            const int y = h - 1 - (bottom + r);
            std::uint8_t* dst = image.pixels.data() + static_cast<std::size_t>(y) * w * 3;
            for (int x = 0; x < w; ++x) {
                dst[x * 3 + 0] = src[x * 4 + 0];
                dst[x * 3 + 1] = src[x * 4 + 1];
                dst[x * 3 + 2] = src[x * 4 + 2];
            }
        }
    }
    return image;
}

// Each call makes a new texture, which stays until destroyTexture is called with its id.
TextureId Renderer::textureFromScreen() {
    const Image screen = readPixels();
    if (screen.empty()) {
        std::fprintf(stderr, "render: textureFromScreen before any frame was drawn\n");
        return kNoTexture;
    }
    return createTexture(screen);
}

TextureId Renderer::createTexture(int width, int height, int channels, const std::uint8_t* pixels) {
    return impl_->textures.create(width, height, channels, pixels);
}

// Passes null when the buffer is shorter than its stated size, so the upload never reads past its
// end: a 4x4 RGB image needs 48 bytes.
TextureId Renderer::createTexture(const Image& image) {
    return createTexture(image.width, image.height, image.channels,
                         image.pixels.size() >= static_cast<std::size_t>(image.width) *
                                                    static_cast<std::size_t>(image.height) *
                                                    static_cast<std::size_t>(image.channels)
                             ? image.pixels.data()
                             : nullptr);
}

// Changes the contents under an existing id, so items that refer to it need no change. The same
// length check as in createTexture applies.
bool Renderer::updateTexture(TextureId id, const Image& image) {
    const bool sized = image.pixels.size() >= static_cast<std::size_t>(image.width) *
                                                  static_cast<std::size_t>(image.height) *
                                                  static_cast<std::size_t>(image.channels);
    return impl_->textures.update(id, image.width, image.height, image.channels,
                                  sized ? image.pixels.data() : nullptr);
}

void Renderer::destroyTexture(TextureId id) { impl_->textures.destroy(id); }

bool Renderer::hasTexture(TextureId id) const { return impl_->textures.find(id) != nullptr; }

bool Renderer::hasFont() const { return impl_->text != nullptr; }

// Refers to live storage that the next draw overwrites; copy it to compare frames.
const RenderStats& Renderer::lastStats() const { return impl_->stats; }

}  // namespace engine
