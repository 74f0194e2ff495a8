#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/look/TrailDemo.h"
#include "scene/screens/GameOverCard.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::World;
using ui::at;
using ui::fill;

constexpr float kSharePanelHeight = 440;
// The demo's window under the share panel, and the width of the panel's frame round it.
constexpr float kWindowHeight = 160;
constexpr float kFrame = 12;
}  // namespace

GameObject& buildGameOver(World& w, GameObject& canvas, main& m, engine::Text*& bestLabel) {
    GameObject& screen = ui::panel(w, canvas, "GameOverScreen", fill(), colours::scrim(0.35f));
    GameObject& card = ui::panel(w, screen, "Card", at(0.5f, 0.69f, 900, 520), colours::kPanel, 60);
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
    GameObject& share = ui::panel(w, screen, "SharePanel", at(0.5f, 0.435f, 378, kSharePanelHeight),
                                  colours::kPanel, kFrame);
    ui::label(w, share, "Label", ui::across(0.905f, 64, 10), "Share", 40);
    GameObject& thumb =
        ui::group(w, share, "Thumbnail", ui::spanning(0.15f, 0.85f, 0.53f, 0.7f * 378));
    m.thumbnailRawImage = &thumb.addComponent<engine::RawImage>();
    ui::label(w, thumb, "NoPicture", fill(), "No\npicture\nyet", 28).object().setActive(false);
    engine::Text& hint =
        ui::label(w, share, "Hint", ui::across(0.12f, 76, 8), "Share for\nchair trails!", 24);
    // What sharing gives, while the hint is up: a chair looping with its trail, in a window at
    // the foot of the panel. The chair is drawn in the scene behind the interface, so the
    // window is open and framed in the panel's colour; it goes with the hint and with the
    // panel (out of the screenshot too).
    const float hintCentre = 0.12f * kSharePanelHeight;
    GameObject& window = ui::group(
        w, hint.object(), "Window",
        {{0, 0.5f}, {1, 0.5f}, {0, -hintCentre - kWindowHeight / 2}, {16, kWindowHeight}});
    look::buildTrailDemo(w, window, fill(kFrame), colours::kCoin);
    const ui::Place frame[] = {{{0, 0}, {0, 1}, {kFrame / 2, kFrame / 2}, {kFrame, -kFrame}},
                               {{1, 0}, {1, 1}, {-kFrame / 2, kFrame / 2}, {kFrame, -kFrame}},
                               {{0, 0}, {1, 0}, {0, kFrame / 2}, {0, kFrame}}};
    for (const ui::Place& p : frame)
        ui::panel(w, window, "Frame", p, colours::kPanel)
            .getComponent<engine::ImageWidget>()
            ->raycastTarget = false;
    share.addComponent<engine::Button>().addOnClick([&m] { m.MultiShare(); });

    ui::button(
        w, screen, "Retry", at(0.5f, 0.185f, 520, 170), colours::kButton, "Play Again",
        [&m] { m.restartGame(); }, 64);
    GameObject& rate = ui::button(
        w, screen, "RatePrompt", at(0.5f, 0.10f, 620, 110), colours::kButtonAlt,
        "Enjoying it? Rate us!", [&m] { m.RateGame(); }, 40);
    rate.setActive(false);
    GameObject& extra = ui::button(
        w, screen, "ExtraAttempts", at(0.5f, 0.40f, 520, 150), {0.3f, 0.8f, 0.45f, 1},
        "Watch a video:\nmore tries", [&m] { m.earnExtraButton(); }, 40);
    extra.setActive(false);

    auto& look = screen.addComponent<GameOverCard>();
    look.controller = &m;
    look.bestLine = bestLabel;
    look.thumbnail = m.thumbnailRawImage;
    look.noPicture = thumb.child(0);
    m.addListener(look);
    screen.setActive(false);
    return screen;
}

}  // namespace tumbleseat
