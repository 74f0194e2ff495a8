#pragma once
#include "platform/core/Math.h"

namespace engine {

/// Something with a colour that animations and the game can set: a renderer's own material,
/// an interface image, a text.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(const Color& c) = 0;
};

}  // namespace engine
