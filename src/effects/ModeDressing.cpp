/*
 * Each frame, tests the controller's mode against each row's bit mask, sets its renderer and
 * object shown or hidden, and repositions a shown object that follows another.
 */
#include "effects/ModeDressing.h"

#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"

namespace tumbleseat {

void ModeDressing::update() {
    if (!controller) return;
    for (const Row& row : rows) {
        const bool on = shows(row, controller->mode);
        if (row.renderer) row.renderer->visible = on;
        if (!row.object) continue;
        if (row.object->activeSelf() != on) row.object->setActive(on);
        if (on && row.follow) row.object->setPosition(row.follow->position() + row.offset);
    }
}

}  // namespace tumbleseat
