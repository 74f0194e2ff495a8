/*
 * Builds the tutorial overlay: a group with one hint label for each way of playing and a finger
 * made of two translucent or clear panels. A single animator on the group drives it. Nothing here
 * picks the hint to show; the labels are only made ready, all hidden.
 */
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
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
    // Child 0: the words, one a state (the animation shows its own).
    GameObject& words = ui::group(w, tutorial, "Words", at(0.5f, 0.92f, 900, 70));
    // First the label object's name, then the words the player reads. A pair added here gets its
    // own hidden label from the loop below.
    const std::pair<const char*, const char*> texts[] = {
        {"Stack", "Hold, let go over the chair"},
        {"Stairs", "Hold, let go toward the stair"},
        {"Bounce", "Just tap, quickly"},
        {"Bottle", "Hold, let go toward the button"},
        {"KickStart", "Tap to start"},
        {"KickAim", "Tap to aim"},
        {"KickPower", "Tap for power"},
        {"KickJump", "Tap for the boss's jump"}};
    // The labels all fill the same rectangle, so two active at once would overlap.
    for (const auto& [name, text] : texts)
        ui::label(w, words, name, fill(), text, 50).object().setActive(false);
    GameObject& finger = ui::group(w, tutorial, "Finger", at(0.5f, 0.55f, 160, 160));
    ui::panel(w, finger, "Tip", fill(), Color(1, 1, 1, 0.5f), 80)
        .getComponent<engine::ImageWidget>()
        ->raycastTarget = false;
    // With alpha 0 the ring is invisible as built, until something raises it.
    ui::panel(w, finger, "Ring", fill(-30), Color(1, 1, 1, 0), 110)
        .getComponent<engine::ImageWidget>()
        ->raycastTarget = false;
    tutorial.addComponent<engine::Animator>(animations::tutorial());
    return tutorial;
}

}  // namespace tumbleseat
