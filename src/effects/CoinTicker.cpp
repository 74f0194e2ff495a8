/*
 * Copies count into shown, but holds the change back while coinInFlight says so; each copy made in
 * update restarts the pop.
 */
#include "effects/CoinTicker.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

void CoinTicker::start() {
    if (count) count->enabled = false;
    if (count && shown) shown->text = count->text;
}

void CoinTicker::update() {
    if (!count || !shown) return;
    const bool waiting = coinInFlight && coinInFlight();
    if (!waiting && shown->text != count->text) {
        shown->text = count->text;
        pop_ = 0;
    }
    if (pop_ < 0) return;
    pop_ += world().clock().deltaTime();
    // Halfway through the pop, at 0.125 s, k is 0.5 and the scale 1.075.
    const float k = pop_ < kPop ? 1.0f - pop_ / kPop : 0.0f;
    const float s = 1.0f + 0.3f * k * k;
    shown->object().setLocalScale({s, s, 1});
    if (pop_ >= kPop) pop_ = -1;
}

}  // namespace tumbleseat
