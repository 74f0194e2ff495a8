#include "scene/screens/ModeBestLabel.h"

#include <string>

#include "game/Main.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

void ModeBestLabel::update() {
    if (!controller || !text) return;
    // The mode changes at once when its button is tapped, while its set is still sliding in.
    const int best = controller->getBestScore();
    if (best == shown_) return;
    shown_ = best;
    text->text = best > 0 ? "Best: " + std::to_string(best) : "";
}

}  // namespace tumbleseat
