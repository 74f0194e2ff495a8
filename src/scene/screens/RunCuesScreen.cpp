/*
 * Builds two hidden run messages and hands them, with the controller, to a RunCues component that
 * listens to the run.
 */
#include "effects/RunCues.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "scene/UiKit.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

void buildRunCues(engine::World& w, engine::GameObject& canvas, main& m) {
    using ui::at;
    // The component sits on the group, not on a label, so hiding a message leaves the component's
    // own object active.
    auto& cues = ui::group(w, canvas, "RunCues", ui::fill()).addComponent<RunCues>();
    cues.controller = &m;
    engine::GameObject& keepGoing =
        ui::label(w, cues.object(), "KeepGoing", at(0.5f, 0.62f, 900, 150), "Keep going!", 100,
                  {0.55f, 0.95f, 0.55f, 1})
            .object();
    keepGoing.setActive(false);
    cues.keepGoing = &keepGoing;
    engine::GameObject& lastChance =
        ui::label(w, cues.object(), "LastChance", at(0.5f, 0.745f, 800, 80), "Last chance!", 56,
                  {1.0f, 0.55f, 0.45f, 1})
            .object();
    lastChance.setActive(false);
    cues.lastChance = &lastChance;
    // Registered last, once the controller and both messages are set.
    m.addListener(cues);
}

}  // namespace tumbleseat
