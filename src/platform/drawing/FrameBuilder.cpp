/*
 * Turns the current state of the world into the flat lists and settings of a RenderFrame.
 * buildRenderFrame empties the lists, fills in camera, sky and light, then lets SceneCollector
 * walk the active objects and finally adds the interface. Moving bodies are drawn at a pose
 * between physics steps: drawnShifts works out one correction matrix per such body, and the
 * collector applies it to the body's subtree. Only the frame's data is shifted; the objects keep
 * their real poses.
 */
#include "platform/drawing/FrameBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/dynamics/PhysicsSystem.h"
#include "platform/dynamics/RigidBody.h"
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
        // Any alignment other than left or right is drawn centred.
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
        // Any alignment other than top or bottom is drawn in the middle.
        default:
            return VerticalAlign::Middle;
    }
}

void addInterface(World& world, const Display& display, RenderFrame& frame) {
    // Items are appended in the order of the draw list, which the frame's interface list therefore
    // keeps.
    for (const UiDrawItem& item : collectUiDrawList(world, display)) {
        const UiRect rect{item.rect.min.x, item.rect.min.y, item.rect.size.x, item.rect.size.y};
        // The draw list has applied the switched-off look already.
        switch (item.kind) {
            case UiDrawKind::Rect:
                frame.interface.push_back(UiRectangle{rect, item.color, item.cornerRadius,
                                                      kNoTexture, false, item.fadeInward});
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
                // The effect's colour and size are set only for an outline; a shadow keeps the
                // defaults of UiLabel.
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

// Where a frame falls between physics steps, moving bodies are drawn between their last two
// step poses: each one's subtree is carried by the difference between that pose and the real
// one.
struct DrawnShift {
    const GameObject* object;
    Mat4 shift;
};

std::vector<DrawnShift> drawnShifts(World& world) {
    std::vector<DrawnShift> out;
    const PhysicsSystem* physics = world.service<PhysicsSystem>();
    // Without a physics system the list is empty and everything is drawn at its real pose.
    if (!physics) return out;
    const float fraction = world.physicsStepFraction();
    for (const RigidBody* b : physics->bodies()) {
        const std::optional<Pose> drawn = b->drawnPose(fraction);
        // A body that reports no drawn pose gets no entry of its own.
        if (!drawn) continue;
        const GameObject& o = b->object();
        // Only position and rotation go into both matrices. Scale stays in the object's own world
        // matrix, so the shift is a purely rigid motion.
        const Mat4 real = glm::translate(Mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation());
        const Mat4 shown =
            glm::translate(Mat4(1.0f), drawn->position) * glm::mat4_cast(drawn->rotation);
        // Undoes the real pose, then applies the shown one. With equal rotations, a body really at
        // x = 10 but shown at 9.6 gives a shift of -0.4, so a child at x = 12 is drawn at 11.6.
        out.push_back({&o, shown * glm::inverse(real)});
    }
    return out;
}

class SceneCollector {
public:
    // The collector owns the shifts because visit passes pointers into this vector down the tree;
    // it must not change during the walk.
    SceneCollector(RenderFrame& frame, std::vector<DrawnShift> shifts)
        : frame_(frame), shifts_(std::move(shifts)) {}

    void visit(GameObject& o, const Mat4* shift) {
        // An inactive object hides its whole subtree, so the walk ends here.
        if (!o.activeInHierarchy()) return;
        if (!shifts_.empty())
            for (const DrawnShift& s : shifts_)
                if (s.object == &o) {
                    // A body's own shift replaces the inherited one instead of multiplying with
                    // it. It already leads from the real world pose to the drawn one, so combining
                    // them would count the ancestor's movement twice.
                    shift = &s.shift;
                    break;
                }
        for (auto& c : o.components()) collect(o, *c, shift);
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), shift);
    }

private:
    void collect(GameObject& o, Component& c, const Mat4* shift) {
        if (auto* r = dynamic_cast<MeshRenderer*>(&c); r && r->visible) {
            // Matrices apply from right to left: the part's local placement, the draw offset in
            // object space, the object's world matrix, and last the shift, which works in world
            // space.
            Mat4 toWorld = o.localToWorld() * r->drawOffset;
            if (shift) toWorld = *shift * toWorld;
            for (const MeshPart& part : r->parts())
                frame_.meshes.push_back({part.mesh, toWorld * part.local,
                                         r->sharedMaterial()->color, r->castsShadow,
                                         r->sharedMaterial()->surface});
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(&c)) {
            // Particle positions go out as they are; the shift is not applied to them.
            for (const LiveParticle& p : ps->particles())
                frame_.particles.push_back(
                    {p.position, p.size, p.color, p.rotation, ParticleShape::Disc});
        } else if (auto* t = dynamic_cast<Text3D*>(&c)) {
            WorldText wt;
            wt.position = o.position();
            wt.rotation = o.rotation();
            if (shift) {
                // The fourth component of 1 lets the shift's translation act on the position. The
                // rotation needs only the upper 3x3 part, which holds no scale.
                wt.position = Vec3(*shift * Vec4(wt.position, 1.0f));
                wt.rotation = glm::quat_cast(glm::mat3(*shift)) * wt.rotation;
            }
            wt.text = t->text;
            wt.size = t->size;
            wt.colour = t->color;
            wt.effect = TextEffect::Outline;
            frame_.texts.push_back(std::move(wt));
        }
    }

    RenderFrame& frame_;
    std::vector<DrawnShift> shifts_;
};

}  // namespace

void buildRenderFrame(World& world, const Display& display, RenderFrame& frame) {
    frame.meshes.clear();
    frame.particles.clear();
    frame.texts.clear();
    frame.interface.clear();
    frame.time = float(world.clock().unscaledTime());

    // Only the lists are emptied above. Without a main camera, or without an environment below,
    // the frame keeps the values it came in with.
    if (GameObject* camObject = findMainCamera(world))
        if (auto* cam = camObject->getComponent<Camera>()) {
            frame.camera.view = cam->drawnViewMatrix();
            frame.camera.fovYDegrees = cam->drawnVerticalFov(display.aspect());
            frame.camera.nearPlane = cam->nearClip;
            frame.camera.farPlane = cam->farClip;
            // drawOffset is given in the camera object's own axes, so it is rotated into world
            // space before being added to the eye point.
            frame.camera.position = cam->eye() + camObject->rotation() * cam->drawOffset;
        }
    if (const Environment* env = world.service<Environment>()) {
        frame.sky.tint = env->skyMaterial()->getColor("_SkyTint");
        frame.sky.environmentVersion = std::uint32_t(env->lightingVersion());
        frame.light.direction = env->sunDirection;
    }

    // The shifts are worked out once, before the walk, so all objects are drawn for the same
    // fraction of a physics step.
    SceneCollector collector(frame, drawnShifts(world));
    for (auto& root : world.roots()) collector.visit(*root, nullptr);
    addInterface(world, display, frame);
}

}  // namespace engine
