/*
 * Shows two independent labels during a run. lastChance is recomputed each frame from the
 * controller, while keepGoing is started by onRunContinued() and then timed by update() through
 * keepGoingShown_. Game over and restart hide both at once.
 */
#include "effects/RunCues.h"

#include <algorithm>

#include "game/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

namespace {

void setAlpha(engine::GameObject& o, float alpha) {
    if (auto* t = o.getComponent<engine::Text>()) {
        t->color.a = alpha;
        t->outlineColor.a = 0.85f * alpha;
    }
}

}  // namespace

void RunCues::onRunContinued() {
    if (!keepGoing) return;
    keepGoing->setActive(true);
    setAlpha(*keepGoing, 1);
    keepGoingShown_ = 0;
}

void RunCues::hideKeepGoing() {
    if (keepGoing) keepGoing->setActive(false);
    keepGoingShown_ = -1;
}

void RunCues::onGameOver(bool) {
    hideKeepGoing();
    if (lastChance) lastChance->setActive(false);
}

void RunCues::onRestart() {
    hideKeepGoing();
    if (lastChance) lastChance->setActive(false);
}

void RunCues::update() {
    if (lastChance && controller) {
        const bool last = controller->runInPlay() && controller->attemptsLeft == 0;
        // Switched only on a change, so setActive() is not called each frame.
        if (lastChance->activeSelf() != last) lastChance->setActive(last);
    }
    if (keepGoingShown_ < 0 || !keepGoing) return;
    keepGoingShown_ += float(world().clock().deltaTime());
    // A swell as it comes, then a fade over the last third.
    const float grow = std::min(keepGoingShown_ / 0.25f, 1.0f);
    // Starts at 0.6, passes 0.95 halfway through the growth, peaks just above 1 and settles at
    // exactly 1 after 0.25 s.
    const float s = 0.6f + 0.4f * grow + 0.15f * grow * (1.0f - grow) * 4.0f;
    keepGoing->setLocalScale({s, s, 1});
    // Fading starts at 1.2 s of the 1.8, so the opacity is 0.5 at 1.5 s.
    const float fadeFrom = kKeepGoingSeconds * 2.0f / 3.0f;
    setAlpha(*keepGoing,
             std::clamp(1.0f - (keepGoingShown_ - fadeFrom) / (kKeepGoingSeconds - fadeFrom), 0.0f,
                        1.0f));
    if (keepGoingShown_ >= kKeepGoingSeconds) hideKeepGoing();
}

}  // namespace tumbleseat
