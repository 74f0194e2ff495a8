/*
 * Sends "_Color" to the main colour field and other names to the map; a name never set reads as
 * transparent black.
 */
#include "platform/graphics/Material.h"

namespace engine {

Color Material::getColor(const std::string& property) const {
    if (property == "_Color") return color;
    auto it = colors.find(property);
    return it == colors.end() ? Color(0, 0, 0, 0) : it->second;
}

void Material::setColor(const std::string& property, const Color& c) {
    if (property == "_Color")
        color = c;
    else
        colors[property] = c;
}

}  // namespace engine
