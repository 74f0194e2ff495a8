/*
 * Creates the widgets and particle emitters that answer presses, landings, misses and the end of a
 * run, and hands pointers to them to two components on the canvas, RunFeedback and TargetMarker.
 * The widgets start hidden, and each component is registered with the controller as a listener
 * once its fields are filled. Parts of the game-over screen and the coin indicator are looked up
 * through the controller, so both have to be built before this runs.
 */
#include "effects/RunFeedback.h"
#include "effects/TargetMarker.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "scene/Palette.h"
#include "scene/SceneAssets.h"
#include "scene/UiKit.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;
using ui::at;

// A small chair drawn flat: back, seat and two legs.
void chairIcon(World& w, GameObject& parent, int i) {
    // Four icons share the row in quarters: centres at 0.125, 0.375, 0.625 and 0.875 of 340 units
    // lie 85 apart, which leaves 5 between icons 80 wide.
    GameObject& icon = ui::group(w, parent, ("Attempt" + std::to_string(i)).c_str(),
                                 at(0.125f + 0.25f * float(i), 0.5f, 80, 80));
    // Positions are fractions of the 80-unit icon with y upwards, sizes are in units. The parts
    // overlap so that the chair reads as one piece: a leg centred at 0.2 * 80 = 16 and 34 tall
    // reaches up to 33, past the seat's lower edge at 35.2 - 9 = 26.2.
    const struct {
        const char* name;
        float x, y, width, height;
    } parts[] = {{"Back", 0.27f, 0.64f, 18, 50},
                 {"Seat", 0.5f, 0.44f, 58, 18},
                 {"FrontLeg", 0.73f, 0.2f, 14, 34},
                 {"BackLeg", 0.27f, 0.2f, 14, 34}};
    // Raycasts are off so that a press on an icon goes through to the play area beneath.
    for (const auto& p : parts)
        ui::panel(w, icon, p.name, at(p.x, p.y, p.width, p.height), {1, 1, 1, 1}, 4)
            .getComponent<engine::ImageWidget>()
            ->raycastTarget = false;
}

engine::ParticleSystem& emitter(World& w, const char* name, Color colour, float size, float speed,
                                float lifetime, float gravity, float rate,
                                GameObject* parent = nullptr) {
    GameObject& o = w.createObject(name, parent);
    auto& ps = o.addComponent<engine::ParticleSystem>();
    ps.startColor = colour;
    ps.startSize = size;
    ps.startSpeed = speed;
    ps.startLifetime = lifetime;
    ps.gravityModifier = gravity;
    ps.rateOverTime = rate;
    return ps;
}

}  // namespace

RunFeedback& buildRunFeedback(World& w, GameObject& canvas, main& m, const SceneAssets& assets) {
    auto& feedback = canvas.addComponent<RunFeedback>();
    feedback.controller = &m;

    GameObject& icons = ui::group(w, canvas, "AttemptIcons", at(0.5f, 0.80f, 340, 90));
    for (int i = 0; i < 4; ++i) chairIcon(w, icons, i);
    icons.setActive(false);
    feedback.attemptIcons = &icons;

    engine::Text& miss = ui::label(w, canvas, "Miss", at(0.5f, 0.66f, 700, 170), "Miss", 120,
                                   {1.0f, 0.5f, 0.45f, 1});
    miss.object().setActive(false);
    feedback.missLabel = &miss.object();

    // Under "Miss", which never shows at the same time.
    engine::Text& wait = ui::label(w, canvas, "WaitCue", at(0.5f, 0.66f, 700, 130), "Landed!", 88,
                                   {1.0f, 0.93f, 0.55f, 1});
    wait.object().setActive(false);
    // Kept as the Text, which gives both the words and, through object(), the switch to show them;
    // "Miss" is kept as its object alone.
    feedback.waitLabel = &wait;

    // Ring and word hang under one group, so a single setActive shows or hides both.
    GameObject& mark = ui::group(w, canvas, "PressSeen", at(0.5f, 0.5f, 190, 190));
    ui::panel(w, mark, "Ring", ui::fill(), Color(1, 1, 1, 0.4f), 95)
        .getComponent<engine::ImageWidget>()
        ->raycastTarget = false;
    ui::label(w, mark, "Word", at(0.5f, 0.5f, 300, 60), "Wait", 44);
    mark.setActive(false);
    feedback.pressMark = &mark;

    feedback.puff =
        &emitter(w, "MissPuff", {0.95f, 0.97f, 1.0f, 0.9f}, 0.28f, 1.4f, 0.7f, -0.05f, 320);
    feedback.dust =
        &emitter(w, "LandingDust", {1.0f, 0.93f, 0.7f, 0.9f}, 0.12f, 0.9f, 0.5f, 0.1f, 260);
    // Over the game-over card and under its buttons, so that they stay readable while it falls.
    GameObject* card = m.gameOverScreen ? m.gameOverScreen->find("Card") : nullptr;
    // As a child of the card the confetti also disappears with the game-over screen; without a
    // card it falls back to the canvas.
    GameObject& confetti = ui::group(w, card ? *card : canvas, "Confetti", at(0.5f, 0.5f, 10, 10));
    // All 40 pieces start on the same spot, in widths of 18, 24 and 30 by turns (i % 3).
    for (int i = 0; i < 40; ++i)
        ui::panel(w, confetti, "Piece", at(0.5f, 0.5f, 18.0f + float(i % 3) * 6, 28), {1, 1, 1, 1},
                  5)
            .getComponent<engine::ImageWidget>()
            ->raycastTarget = false;
    confetti.setActive(false);
    feedback.confetti = &confetti;

    // A coin of the indicator's look, flying to it when a landing earns one.
    GameObject& coin =
        ui::panel(w, canvas, "FlyingCoin", at(0.5f, 0.5f, 80, 80), colours::kCoin, 40);
    coin.getComponent<engine::ImageWidget>()->raycastTarget = false;
    coin.setActive(false);
    feedback.flyingCoin = &coin;
    // The lookup goes by the name "Icon" given in buildCoinIndicator, so the two must change
    // together.
    if (m.coinsIndicator) feedback.coinIcon = m.coinsIndicator->find("Icon");

    if (m.gameOverScreen) {
        // The label is checked before its Text is fetched, since find can come back empty; the
        // badge pointer is stored as found.
        if (GameObject* score = m.gameOverScreen->find("Card/RunScore"))
            feedback.runScoreLabel = score->getComponent<engine::Text>();
        feedback.newBestBadge = m.gameOverScreen->find("Card/NewBest");
    }
    // Where the throw should end, until the run's first success.
    auto& marker = canvas.addComponent<TargetMarker>();
    marker.controller = &m;
    GameObject& disc = ui::panel(w, canvas, "TargetDisc", at(0.5f, 0.5f, 170, 170),
                                 Color(1, 0.9f, 0.4f, 0.45f), 85);
    disc.getComponent<engine::ImageWidget>()->raycastTarget = false;
    disc.setActive(false);
    marker.disc = &disc;
    engine::Text& arrow = ui::label(w, canvas, "TargetArrow", at(0.5f, 0.5f, 120, 100), "\u2193",
                                    90, {1.0f, 0.9f, 0.4f, 1});
    arrow.object().setActive(false);
    marker.arrow = &arrow.object();
    // Registered only now, with controller, disc and arrow set, so that no event reaches a
    // half-filled marker.
    m.addListener(marker);

    feedback.missSound = assets.miss;
    feedback.gameOverSound = assets.gameOver;
    feedback.newBestSound = assets.newBest;
    m.addListener(feedback);
    return feedback;
}

}  // namespace tumbleseat
