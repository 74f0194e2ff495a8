/*
 * Holds a model's parts and its material, copying the material on the first request to change it.
 */
#include "platform/graphics/MeshRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer(MeshKind mesh, MaterialRef material)
    : MeshRenderer(std::vector<MeshPart>{MeshPart{mesh, Mat4(1.0f)}}, std::move(material)) {}

// A null material is replaced here and refused by `setSharedMaterial`, so other methods
// dereference it unchecked.
MeshRenderer::MeshRenderer(std::vector<MeshPart> parts, MaterialRef material)
    : parts_(std::move(parts)),
      material_(material ? std::move(material) : makeMaterial("default", Color(1))) {}

void MeshRenderer::setSharedMaterial(MaterialRef m) {
    if (!m) return;
    material_ = std::move(m);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    // A copied renderer shares its original's material until it asks for its own.
    if (!ownsMaterial_ || material_.use_count() > 1) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return *material_;
}

void MeshRenderer::describe(Fields& f) {
    f.addGetter("color", [this] { return FieldValue(material_->color); });
    f.add("visible", visible);
}

}  // namespace engine
