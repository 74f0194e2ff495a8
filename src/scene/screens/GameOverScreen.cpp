#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/look/TrailDemo.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::World;
using ui::at;
using ui::fill;

constexpr float kSharePanelHeight = 440;
}  // namespace

GameObject& buildGameOver(World& w, GameObject& canvas, main& m, engine::Text*& bestLabel) {
    GameObject& screen = ui::panel(w, canvas, "GameOverScreen", fill(), colours::scrim(0.35f));
    GameObject& card = ui::panel(w, screen, "Card", at(0.5f, 0.66f, 900, 520), colours::kPanel, 60);
    ui::label(w, card, "Title", at(0.5f, 0.78f, 800, 130), "Game Over", 100);
    bestLabel = &ui::label(w, card, "Best", at(0.5f, 0.28f, 840, 200), "Best: 0", 56);
    // The run's own score, and a badge for a new best; written by the run's feedback.
    ui::label(w, card, "RunScore", at(0.5f, 0.56f, 840, 90), "Score 0", 76);
    GameObject& badge =
        ui::panel(w, card, "NewBest", at(0.86f, 0.96f, 260, 90), colours::kCoin, 45);
    ui::label(w, badge, "Label", fill(), "NEW BEST!", 40);
    badge.setActive(false);

    // The controller sets the panel's width to the screen's shape (378 wide on a square
    // screen), so what lies in it stretches with it: the thumbnail keeps the screenshot's
    // proportions and the label and hint fit the narrowest panel, a 9:21 phone's.
    GameObject& share = ui::panel(w, screen, "SharePanel", at(0.5f, 0.394f, 378, kSharePanelHeight),
                                  colours::kPanel, 40);
    ui::label(w, share, "Label", ui::across(0.905f, 64, 10), "Share", 40);
    GameObject& thumb =
        ui::group(w, share, "Thumbnail", ui::spanning(0.15f, 0.85f, 0.53f, 0.7f * 378));
    m.thumbnailRawImage = &thumb.addComponent<engine::RawImage>();
    engine::Text& hint =
        ui::label(w, share, "Hint", ui::across(0.12f, 76, 8), "Share for\nchair trails!", 24);
    // What sharing gives, beside the panel while the hint is up: a chair looping with its
    // trail. It goes with the hint and with the panel (out of the screenshot too).
    constexpr float kDemoWidth = 240;
    const float hintCentre = 0.12f * kSharePanelHeight;
    look::buildTrailDemo(w, hint.object(),
                         {{1, 0.5f},
                          {1, 0.5f},
                          {8 + 30 + kDemoWidth / 2, kSharePanelHeight / 2 - hintCentre},
                          {kDemoWidth, 300}},
                         colours::kCoin);
    share.addComponent<engine::Button>().addOnClick([&m] { m.MultiShare(); });

    ui::button(
        w, screen, "Retry", at(0.5f, 0.22f, 520, 170), colours::kButton, "Play Again",
        [&m] { m.restartGame(); }, 64);
    GameObject& rate = ui::button(
        w, screen, "RatePrompt", at(0.5f, 0.10f, 620, 110), colours::kButtonAlt,
        "Enjoying it? Rate us!", [&m] { m.RateGame(); }, 40);
    rate.setActive(false);
    GameObject& extra = ui::button(
        w, screen, "ExtraAttempts", at(0.5f, 0.40f, 520, 150), {0.3f, 0.8f, 0.45f, 1},
        "Watch a video:\nmore tries", [&m] { m.earnExtraButton(); }, 40);
    extra.setActive(false);
    screen.setActive(false);
    return screen;
}

}  // namespace tumbleseat
