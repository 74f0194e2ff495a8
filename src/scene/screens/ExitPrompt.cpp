#include "game/Main.h"
#include "platform/core/World.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::World;
using ui::at;
using ui::fill;
}  // namespace

GameObject& buildExitPrompt(World& w, GameObject& canvas, main& m) {
    // Full-screen, so that a press beside the buttons does not start a throw behind it.
    GameObject& prompt = ui::panel(w, canvas, "ExitPrompt", fill(), colours::scrim(0.78f));
    ui::label(w, prompt, "Label", at(0.5f, 0.58f, 900, 180), "Exit?", 110);
    ui::button(
        w, prompt, "Yes", at(0.3f, 0.44f, 300, 150), colours::kButton, "Yes", [&m] { m.goBack(); },
        60);
    ui::button(
        w, prompt, "No", at(0.7f, 0.44f, 300, 150), colours::kButtonAlt, "No",
        [&m] { m.hideGoBackScreen(); }, 60);
    prompt.setActive(false);
    return prompt;
}

}  // namespace tumbleseat
