/*
 * Assembles the whole interface under one canvas and wires it to the controller and the input.
 * Creation order matters twice over: later widgets lie over earlier ones, and later builders read
 * pointers that earlier steps stored in the controller. The play area therefore comes first and
 * the sheets last, with the menu, coin indicator, game-over and unlock screens made before
 * whatever looks inside them.
 */
#include "economy/UnlockablesManager.h"
#include "effects/CoinBurst.h"
#include "game/Main.h"
#include "game/ScreenPaths.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "play/DesktopKeys.h"
#include "play/InputControl.h"
#include "play/carousel/CarouselCue.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/screens/Screens.h"
#include "scene/screens/UnlockReveal.h"

namespace tumbleseat {

using engine::Color;
using engine::GameObject;
using ui::at;
using ui::fill;

namespace {

// Free coins fly from the free-coins button into the indicator, over the menu.
void buildCoinBurst(engine::World& w, GameObject& canvas, main& m) {
    GameObject& root = ui::group(w, canvas, "CoinBurst", fill());
    // The component sits on the root, which stays active, and only the Coins group below it is
    // hidden; hiding the root would switch off the component as well.
    auto& burst = root.addComponent<CoinBurst>();
    GameObject& coins = ui::group(w, root, "Coins", fill());
    for (int i = 0; i < 8; ++i)
        ui::panel(w, coins, "Coin", at(0.5f, 0.5f, 70, 70), colours::kCoin, 35)
            .getComponent<engine::ImageWidget>()
            ->raycastTarget = false;
    coins.setActive(false);
    burst.coins = &coins;
    // Both ends of the flight are found by name in widgets made earlier, so the menu and the
    // indicator must come first; if one is missing, its end stays null.
    burst.from = m.mainMenu ? m.mainMenu->find("FreeCoins") : nullptr;
    burst.to = m.coinsIndicator ? m.coinsIndicator->find("Icon") : nullptr;
    m.addListener(burst);
}

// Over the kick menu's carousel: the next chair's price, and the cue to tap its box.
void buildCarouselCue(engine::World& w, GameObject& canvas, main& m, InputControl& input) {
    GameObject& root = ui::group(w, canvas, "CarouselCue", fill());
    // Same arrangement as the coin burst: the cue's root stays active while the tag and the hint
    // are hidden one by one.
    auto& cue = root.addComponent<CarouselCue>();
    cue.controller = &m;
    cue.input = &input;
    GameObject& tag = ui::panel(w, root, "PriceTag", at(0.5f, 0.5f, 190, 86), colours::kPanel, 43);
    tag.getComponent<engine::ImageWidget>()->raycastTarget = false;
    ui::panel(w, tag, "Coin", at(0.24f, 0.5f, 54, 54), colours::kCoin, 27)
        .getComponent<engine::ImageWidget>()
        ->raycastTarget = false;
    cue.price = &ui::label(w, tag, "Price", at(0.64f, 0.5f, 120, 80), "20", 60);
    tag.setActive(false);
    cue.priceTag = &tag;
    GameObject& hint =
        ui::label(w, root, "TapHint", at(0.5f, 0.5f, 500, 80), "Tap the box!", 56, colours::kCoin)
            .object();
    hint.setActive(false);
    cue.tapHint = &hint;
}

}  // namespace

// Expects a fresh controller and fills in its interface pointers along the way. The returned input
// control belongs to the play area's object.
InputControl& buildInterface(engine::World& w, main& m, const SceneAssets& assets) {
    GameObject& canvas = w.createObject("Canvas");
    // Portrait phones, landscape windows and fullscreen all see the whole layout.
    canvas.addComponent<engine::Canvas>().fitWithin = true;
    canvas.addComponent<engine::Widget>().stretchToParent();

    // The play area lies under every other widget, so a press that hits nothing else throws.
    GameObject& playArea = ui::panel(w, canvas, "PlayArea", fill(), Color(0, 0, 0, 0));
    InputControl& input = playArea.addComponent<InputControl>();
    playArea.addComponent<DesktopKeys>();
    // One audio source serves both the input control and the controller's one-shot sounds.
    input.audioSource = &playArea.addComponent<engine::AudioSource>();
    m.inputControlRef = &input;
    m.oneShotSource = input.audioSource;

    input.tutorial = &buildTutorial(w, canvas);
    m.tutorial = input.tutorial;
    m.mainMenu = &buildMainMenu(w, canvas, m);
    m.scoreText = &ui::label(w, canvas, "Score", at(0.5f, 0.90f, 600, 220), "0", 180);
    m.scoreText->object().setActive(false);
    buildKickMeters(w, canvas, m, assets);
    m.restartSceneButton = &ui::button(
        w, canvas, "RestartButton", at(0.9f, 0.955f, 150, 110), colours::kButtonAlt, "Menu",
        [&m] { m.restartScene(); }, 36);
    m.restartSceneButton->setActive(false);
    buildCarouselCue(w, canvas, m, input);
    // Has to precede the coin burst and the run feedback, which both look up its "Icon".
    m.coinsIndicator = &buildCoinIndicator(w, canvas);
    buildCoinBurst(w, canvas, m);
    // The last argument is an output: buildGameOver writes its "Best" label into the input
    // control's pointer, and only then can the next line copy it to the controller.
    m.gameOverScreen = &buildGameOver(w, canvas, m, input.bestScoreText);
    m.bestScoreText = input.bestScoreText;
    m.goBackScreen = &buildExitPrompt(w, canvas, m);
    m.newGameScreen = &buildPromotedGameScreen(w, canvas, m);
    m.kickWarningScreen = &buildKickWarning(w, canvas, m);
    m.unlockScreen = &buildUnlockScreen(w, canvas, m);
    // The colour swatches sit on the unlock screen, where the menu's offers sell them.
    UnlockReveal& reveal = buildUnlockReveal(w, canvas, m, input, assets);
    // The menu must contain an object at this path, since the result of find is used at once; only
    // a missing UnlockablesManager is allowed for, and then no swatches are built.
    if (auto* offers = m.mainMenu->find(paths::kUnlockButton)->getComponent<UnlockablesManager>()) {
        // The same group is also stored in the offers by buildColourSwatches, so input and shop
        // refer to one set of swatches.
        input.chairColorsGroup = &buildColourSwatches(w, *m.unlockScreen, *offers);
        // Capturing the reference binds to the UnlockReveal itself, not to the local name, so the
        // callback stays valid after this function returns, for as long as that component lives.
        offers->colourUnlocked = [&reveal](int colour) { reveal.showColour(colour); };
    }
    // Needs gameOverScreen and coinsIndicator set above; run earlier, it would leave out the score
    // label, the badge and the coin's target.
    buildRunFeedback(w, canvas, m, assets);
    buildRunCues(w, canvas, m);
    m.notice =
        &ui::label(w, canvas, "Notice", at(0.5f, 0.975f, 1000, 60), "", 34, {1.0f, 0.85f, 0.6f, 1});
    m.notice->object().setActive(false);

    // The sheets of the outward links come last: they lie over everything.
    buildLeaderboardScreen(w, canvas, m);
    buildShareSheet(w, canvas, m);
    return input;
}

}  // namespace tumbleseat
