#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace engine {

/// Surface look of a renderer: a main colour and named extra colours (the sky's "_SkyTint").
/// Materials are shared by pointer; a renderer's `material()` makes it its own copy first.
struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    std::map<std::string, Color> colors;
    /// How the renderer shades it on top of the colour (water, terrain, wood...).
    Surface surface = Surface::Plain;

    Color getColor(const std::string& property) const;
    void setColor(const std::string& property, const Color& c);
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef makeMaterial(std::string name, Color color, Surface surface = Surface::Plain) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->surface = surface;
    return m;
}

}  // namespace engine
