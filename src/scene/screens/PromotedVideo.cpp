/*
 * Each frame, shows the child panel named after the player's clip, hides the others and moves the
 * shown panel's first child.
 */
#include "scene/screens/PromotedVideo.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/graphics/VideoPlayer.h"
#include "platform/ui/Widget.h"

namespace tumbleseat {

void PromotedVideo::update() {
    auto* player = object().getComponent<engine::VideoPlayer>();
    if (!player) return;
    const float t = float(world().clock().unscaledTime());
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        engine::GameObject& panel = *object().child(i);
        const bool shown = panel.name() == player->clip;
        if (panel.activeSelf() != shown) panel.setActive(shown);
        // Sideways it sways between -250 and 250; the height runs from 0 to 120 and returns to 0
        // at the middle and at both ends.
        if (!shown || panel.childCount() == 0) continue;
        // The panel's first child hops across it, as a game's trailer would move.
        if (auto* w = panel.child(0)->getComponent<engine::Widget>())
            w->anchoredPosition = {std::sin(t * 1.7f) * 250.0f,
                                   std::fabs(std::sin(t * 3.4f)) * 120.0f};
    }
}

}  // namespace tumbleseat
