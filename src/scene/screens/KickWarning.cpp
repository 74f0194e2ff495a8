#include "game/Main.h"
#include "platform/core/World.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

namespace {
using engine::GameObject;
using engine::World;
using ui::at;
using ui::fill;
}  // namespace

GameObject& buildKickWarning(World& w, GameObject& canvas, main& m) {
    // Full-screen, so that the first press in kick mode reads the warning instead of kicking.
    GameObject& warning = ui::panel(w, canvas, "KickWarning", fill(), colours::kPanel);
    ui::label(w, warning, "Title", at(0.5f, 0.66f, 900, 140), "Kick mode", 96);
    ui::label(w, warning, "Text", at(0.5f, 0.52f, 900, 300),
              "Tap once to aim,\ntap again to kick.\nThe boss jumps after the chair!", 52);
    ui::button(
        w, warning, "Understood", at(0.5f, 0.34f, 420, 150), colours::kButton, "Got it",
        [&m] { m.setKickWarning(); }, 60);
    warning.setActive(false);
    return warning;
}

}  // namespace tumbleseat
