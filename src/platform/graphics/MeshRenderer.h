#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Tintable.h"
// MeshKind: the primitives the renderer makes in code (box 1 x 1 x 1 centred, sphere
// diameter 1, cylinder and capsule radius 0.5 and height 2 along y, plane 10 x 10).
#include "platform/render/RenderFrame.h"

namespace engine {

/// One primitive of a model, placed in the object's local space.
struct MeshPart {
    MeshKind mesh = MeshKind::Box;
    Mat4 local{1.0f};
};

/// Draws a model of primitives (one, or several such as a chair's seat, back and legs) at its
/// object's world pose and scale, all with one material.
class MeshRenderer : public ComponentOf<MeshRenderer>, public Tintable {
public:
    MeshRenderer(MeshKind mesh, MaterialRef material);
    MeshRenderer(std::vector<MeshPart> parts, MaterialRef material);
    const char* typeName() const override { return "MeshRenderer"; }
    void describe(Fields& f) override;

    const std::vector<MeshPart>& parts() const { return parts_; }
    /// The material as shared with other renderers (changing it changes them all).
    const MaterialRef& sharedMaterial() const { return material_; }
    void setSharedMaterial(MaterialRef m);
    /// This renderer's own material: copied from the shared one the first time it is asked for.
    Material& material();
    /// Tint is the own material's colour.
    Color tint() const override { return material_->color; }
    void setTint(const Color& c) override { material().color = c; }
    bool visible = true;
    bool castsShadow = true;
    /// Applied in the object's local space before the parts, for the picture only (a squash,
    /// a settle): the object's pose, its colliders and every rule keep the real one.
    Mat4 drawOffset{1.0f};

private:
    std::vector<MeshPart> parts_;
    MaterialRef material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
