/*
 * Copies the current mode's line into its own object's Text when the mode changes; a mode outside
 * 0 to kModeCount - 1 leaves the old line standing.
 */
#include "effects/ModeHint.h"

#include "game/Main.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

void ModeHint::update() {
    if (!controller || controller->mode == shownMode_) return;
    if (controller->mode < 0 || controller->mode >= kModeCount) return;
    shownMode_ = controller->mode;
    if (auto* text = object().getComponent<engine::Text>())
        text->text = lines[std::size_t(shownMode_)];
}

}  // namespace tumbleseat
