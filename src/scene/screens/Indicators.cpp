/*
 * Builds two separate pieces of the interface: the coin counter in the upper left, and a
 * full-screen page that advertises other games. Both return their root object for the caller to
 * keep. Other builders and components find the children by name, so the names given here are part
 * of the contract.
 */
#include <string>

#include "game/Main.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/graphics/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "scene/Animations.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/screens/PromotedVideo.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::World;
using ui::at;
using ui::fill;
}  // namespace

GameObject& buildCoinIndicator(World& w, GameObject& canvas) {
    GameObject& indicator = ui::group(w, canvas, "CoinsIndicator", at(0.13f, 0.955f, 240, 100));
    ui::panel(w, indicator, "Icon", at(0.2f, 0.5f, 80, 80), colours::kCoin, 40);
    // Left-aligned, so that a longer number grows away from the coin and not over it.
    ui::label(w, indicator, "Count", at(0.66f, 0.5f, 150, 90), "0", 64).alignment =
        engine::HorizontalAlignment::Left;
    auto& hop = indicator.addComponent<engine::Animator>(animations::coinIndicator());
    // Starts disabled so that the hop does not run until something enables it.
    hop.setEnabled(false);
    return indicator;
}

GameObject& buildPromotedGameScreen(World& w, GameObject& canvas, main& m) {
    GameObject& promoted = ui::panel(w, canvas, "PromotedGameScreen", fill(), colours::kPanel);
    ui::label(w, promoted, "Title", at(0.5f, 0.8f, 900, 120), "Our next game", 70);
    GameObject& video = ui::group(w, promoted, "Video", at(0.5f, 0.5f, 800, 450));
    video.addComponent<engine::VideoPlayer>().clip = "promotedGame1";
    video.addComponent<PromotedVideo>();
    // No videos ship with the game: each promoted game shows a little animated card, and a
    // tap on the card on view opens that game's store page.
    const struct {
        const char* clip;
        const char* title;
        Color back, ball;
    } cards[] = {{"promotedGame1", "Tumble Tower", {0.98f, 0.75f, 0.60f, 1}, colours::kButtonAlt},
                 {"promotedGame2", "Seat Surfer", {0.62f, 0.84f, 0.78f, 1}, colours::kButton}};
    // Each card's object is named after its clip, and the first name equals the clip the player
    // starts with. All cards start inactive: nothing here chooses the one on view.
    for (const auto& c : cards) {
        GameObject& card = ui::panel(w, video, c.clip, fill(), c.back, 40);
        ui::panel(w, card, "Ball", at(0.5f, 0.3f, 110, 110), c.ball, 55);
        ui::label(w, card, "Name", at(0.5f, 0.8f, 760, 100), c.title, 64);
        // Both cards make the same call and pass no game, so the controller has to know which one
        // is showing. The lambda holds the controller by reference, so it must outlive the
        // buttons.
        card.addComponent<engine::Button>().addOnClick([&m] { m.MoreGames(); });
        card.setActive(false);
    }
    ui::button(
        w, promoted, "Close", at(0.5f, 0.2f, 420, 150), colours::kButton, "Close",
        [&m] { m.showHideNewGameScreen(); }, 56);
    promoted.setActive(false);
    return promoted;
}

}  // namespace tumbleseat
