/*
 * Registers the fields that graphics share, for their own describe to call.
 */
#include "platform/ui/Graphic.h"

namespace engine {

void Graphic::describeGraphic(Fields& f) {
    f.add("color", color);
    f.add("enabled", enabled);
}

}  // namespace engine
