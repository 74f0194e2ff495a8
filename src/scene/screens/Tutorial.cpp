#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/ImageWidget.h"
#include "scene/Animations.h"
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

GameObject& buildTutorial(World& w, GameObject& canvas) {
    GameObject& tutorial = ui::group(w, canvas, "Tutorial", at(0.5f, 0.42f, 400, 400));
    ui::label(w, tutorial, "Label", at(0.5f, -0.05f, 800, 70), "Hold", 56);
    GameObject& finger = ui::group(w, tutorial, "Finger", at(0.5f, 0.55f, 160, 160));
    ui::panel(w, finger, "Tip", fill(), Color(1, 1, 1, 0.5f), 80)
        .getComponent<engine::ImageWidget>()
        ->raycastTarget = false;
    ui::panel(w, finger, "Ring", fill(-30), Color(1, 1, 1, 0), 110)
        .getComponent<engine::ImageWidget>()
        ->raycastTarget = false;
    tutorial.addComponent<engine::Animator>(animations::tutorial());
    return tutorial;
}

}  // namespace tumbleseat
