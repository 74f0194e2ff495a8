#include "platform/drawing/FrameBuilder.h"

#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Environment.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/Text3D.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

namespace {

TextAlign toAlign(HorizontalAlignment a) {
    switch (a) {
        case HorizontalAlignment::Left:
            return TextAlign::Left;
        case HorizontalAlignment::Right:
            return TextAlign::Right;
        default:
            return TextAlign::Centre;
    }
}

VerticalAlign toAlign(VerticalAlignment a) {
    switch (a) {
        case VerticalAlignment::Top:
            return VerticalAlign::Top;
        case VerticalAlignment::Bottom:
            return VerticalAlign::Bottom;
        default:
            return VerticalAlign::Middle;
    }
}

void addInterface(World& world, const Display& display, RenderFrame& frame) {
    for (const UiDrawItem& item : collectUiDrawList(world, display)) {
        const UiRect rect{item.rect.min.x, item.rect.min.y, item.rect.size.x, item.rect.size.y};
        // The draw list has applied the switched-off look already.
        switch (item.kind) {
            case UiDrawKind::Rect:
                frame.interface.push_back(
                    UiRectangle{rect, item.color, item.cornerRadius, kNoTexture, false});
                break;
            case UiDrawKind::RawImage:
                frame.interface.push_back(
                    UiImage{rect, item.texture, item.color, item.cornerRadius, false});
                break;
            case UiDrawKind::Text: {
                UiLabel label;
                label.rect = rect;
                label.text = item.text;
                label.pixelSize = item.fontSize;
                label.colour = item.color;
                label.align = toAlign(item.alignment);
                label.verticalAlign = toAlign(item.verticalAlignment);
                label.effect = item.outline ? TextEffect::Outline : TextEffect::Shadow;
                if (item.outline) {
                    label.effectColour = item.outlineColor;
                    label.effectSize = item.outlineWidth;
                }
                frame.interface.push_back(std::move(label));
                break;
            }
        }
    }
}

}  // namespace

void buildRenderFrame(World& world, const Display& display, RenderFrame& frame) {
    frame.meshes.clear();
    frame.particles.clear();
    frame.texts.clear();
    frame.interface.clear();
    frame.time = float(world.clock().unscaledTime());

    if (GameObject* camObject = findMainCamera(world))
        if (auto* cam = camObject->getComponent<Camera>()) {
            frame.camera.view = cam->viewMatrix();
            frame.camera.fovYDegrees = cam->verticalFov(display.aspect());
            frame.camera.nearPlane = cam->nearClip;
            frame.camera.farPlane = cam->farClip;
            frame.camera.position = cam->eye();
        }
    if (const Environment* env = world.service<Environment>()) {
        frame.sky.tint = env->skyMaterial()->getColor("_SkyTint");
        frame.sky.environmentVersion = std::uint32_t(env->lightingVersion());
        frame.light.direction = env->sunDirection;
    }

    for (auto& root : world.roots())
        root->visit([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (auto& c : o.components()) {
                if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->visible) {
                    const Mat4 toWorld = o.localToWorld();
                    for (const MeshPart& part : r->parts())
                        frame.meshes.push_back({part.mesh, toWorld * part.local,
                                                r->sharedMaterial()->color, r->castsShadow,
                                                r->sharedMaterial()->surface});
                } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
                    for (const LiveParticle& p : ps->particles())
                        frame.particles.push_back(
                            {p.position, p.size, p.color, p.rotation, ParticleShape::Disc});
                } else if (auto* t = dynamic_cast<Text3D*>(c.get())) {
                    WorldText wt;
                    wt.position = o.position();
                    wt.rotation = o.rotation();
                    wt.text = t->text;
                    wt.size = t->size;
                    wt.colour = t->color;
                    wt.effect = TextEffect::Outline;
                    frame.texts.push_back(std::move(wt));
                }
            }
        });
    addInterface(world, display, frame);
}

}  // namespace engine
