#include "economy/UnlockablesManager.h"
#include "game/Main.h"
#include "game/ScreenPaths.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "play/DesktopKeys.h"
#include "play/InputControl.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

using engine::Color;
using engine::GameObject;
using ui::at;
using ui::fill;

InputControl& buildInterface(engine::World& w, main& m, const SceneAssets& assets) {
    GameObject& canvas = w.createObject("Canvas");
    // Portrait phones, landscape windows and fullscreen all see the whole layout.
    canvas.addComponent<engine::Canvas>().fitWithin = true;
    canvas.addComponent<engine::Widget>().stretchToParent();

    // The play area lies under every other widget, so a press that hits nothing else throws.
    GameObject& playArea = ui::panel(w, canvas, "PlayArea", fill(), Color(0, 0, 0, 0));
    InputControl& input = playArea.addComponent<InputControl>();
    playArea.addComponent<DesktopKeys>();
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
    m.coinsIndicator = &buildCoinIndicator(w, canvas);
    m.gameOverScreen = &buildGameOver(w, canvas, m, input.bestScoreText);
    m.bestScoreText = input.bestScoreText;
    m.goBackScreen = &buildExitPrompt(w, canvas, m);
    m.newGameScreen = &buildPromotedGameScreen(w, canvas, m);
    m.kickWarningScreen = &buildKickWarning(w, canvas, m);
    m.unlockScreen = &buildUnlockScreen(w, canvas, m);
    // The colour swatches sit on the unlock screen, where the menu's offers sell them.
    if (auto* offers = m.mainMenu->find(paths::kUnlockButton)->getComponent<UnlockablesManager>())
        input.chairColorsGroup = &buildColourSwatches(w, *m.unlockScreen, *offers);
    buildRunFeedback(w, canvas, m, assets);
    m.notice =
        &ui::label(w, canvas, "Notice", at(0.5f, 0.975f, 1000, 60), "", 34, {1.0f, 0.85f, 0.6f, 1});
    m.notice->object().setActive(false);

    // The sheets of the outward links come last: they lie over everything.
    buildLeaderboardScreen(w, canvas, m);
    buildShareSheet(w, canvas, m);
    return input;
}

}  // namespace tumbleseat
