#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/graphics/Tintable.h"

namespace engine {

/// What the interface draws on a widget: an image, a raw image or a text. It fills the
/// rectangle of the Widget on the same object (the whole canvas on the canvas object); without
/// one it draws nothing and takes no pointer.
class Graphic : public Component, public Tintable {
public:
    /// RGBA 0..1. Alpha 0 hides the graphic but it still takes the pointer when it is a
    /// raycast target (the transparent play area works this way).
    Color color{1.0f};
    /// Whether the pointer stops at this graphic (see InputSystem for the delivery).
    bool raycastTarget = true;
    /// Off: neither drawn nor hit, while the object and its children stay active.
    bool enabled = true;

    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }

protected:
    /// Adds the fields every graphic shares ("color", "enabled").
    void describeGraphic(Fields& f);
};

}  // namespace engine
