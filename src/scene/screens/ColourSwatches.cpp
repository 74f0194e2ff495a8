#include <memory>
#include <string>

#include "economy/UnlockablesManager.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/ImageWidget.h"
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

constexpr int kPerRow = 10;
constexpr int kRows = 4;
// A swatch a thumb can see and tell from its neighbours.
constexpr float kSwatch = 72;

}  // namespace

engine::AnimatorControllerRef offerPulse(const char* image) {
    auto glow = std::make_shared<engine::AnimationClip>(0.8f, true);
    glow->color(image, {{0.0f, Color(1.0f)}, {0.4f, colours::kCoin}, {0.8f, Color(1.0f)}});
    glow->scale("", {{0.0f, engine::Vec3(1.0f)},
                     {0.4f, engine::Vec3(1.15f, 1.15f, 1)},
                     {0.8f, engine::Vec3(1.0f)}});
    engine::AnimatorControllerBuilder b;
    b.state("Pulse", glow);
    return b.build();
}

namespace {

void noTaps(GameObject& o) { o.getComponent<engine::ImageWidget>()->raycastTarget = false; }

}  // namespace

GameObject& buildColourSwatches(World& w, GameObject& unlockScreen, UnlockablesManager& offers) {
    // Four rows of ten at the top of the unlock screen, in unlock order, and the control that
    // buys the next one beside them.
    GameObject& swatches =
        ui::panel(w, unlockScreen, "ChairColors", at(0.42f, 0.855f, 840, 340), colours::kPanel, 30);
    noTaps(swatches);
    const auto& palette = chairPalette();
    const auto pulse = offerPulse("2");
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const float col = float(i % kPerRow), row = float(i / kPerRow);
        GameObject& s =
            ui::panel(w, swatches, ("Colour" + std::to_string(i)).c_str(),
                      at((col + 0.5f) / kPerRow, 1.0f - (row + 0.5f) / kRows, kSwatch, kSwatch),
                      palette[i], 14);
        noTaps(s);
        // The lock, by position: a shade over the colour, the shackle, the glowing body.
        GameObject& lock = ui::group(w, s, "Lock", fill());
        noTaps(ui::panel(w, lock, "Shade", fill(), colours::scrim(0.72f), 14));
        noTaps(ui::panel(w, lock, "Shackle", at(0.5f, 0.64f, 26, 22), {0.9f, 0.9f, 0.95f, 1}, 11));
        noTaps(ui::panel(w, lock, "Body", at(0.5f, 0.4f, 34, 28), Color(1.0f), 6));
        lock.addComponent<engine::Animator>(pulse).setEnabled(false);
        lock.setActive(i != 0);  // the first colour is always the player's
    }
    ui::button(w, unlockScreen, "UnlockColour", at(0.92f, 0.855f, 150, 340), colours::kButton, "",
               [&offers] { offers.unlockChairColor(); });
    GameObject& buy = *unlockScreen.child(unlockScreen.childCount() - 1);
    ui::label(w, buy, "Price", at(0.5f, 0.62f, 150, 80), "20", 64, colours::kCoin);
    ui::label(w, buy, "What", at(0.5f, 0.38f, 150, 60), "Colour", 32);
    offers.chairColorsGroup = &swatches;
    return swatches;
}

}  // namespace tumbleseat
