#include "economy/FreeCoinsTimer.h"
#include "economy/UnlockablesManager.h"
#include "effects/ModeHint.h"
#include "game/Main.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "scene/Animations.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/screens/LinksSheet.h"
#include "scene/screens/ModeBestLabel.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::World;
using ui::at;
using ui::fill;
}  // namespace

namespace {

// The free-coins widget: its animation on the group, the countdown on the button.
FreeCoinsTimer& buildFreeCoins(World& w, GameObject& menu, main& m) {
    GameObject& widget = ui::group(w, menu, "FreeCoins", at(0.14f, 0.60f, 220, 220));
    widget.addComponent<engine::Animator>(animations::freeCoins()).setEnabled(false);
    GameObject& button = ui::button(w, widget, "Button", fill(), colours::kCoin, "", {});
    button.getComponent<engine::ImageWidget>()->cornerRadius = 220 * 0.3f;  // as round as the rest
    ui::label(w, button, "Label", at(0.5f, 0.68f, 220, 80), "+5", 64);
    engine::Text& time = ui::label(w, button, "Time", at(0.5f, 0.25f, 220, 60), "03:00:00", 36);
    auto& timer = button.addComponent<FreeCoinsTimer>();
    timer.remainingTime = &time;
    auto& b = *button.getComponent<engine::Button>();
    b.interactable = false;
    b.addOnClick([&timer] { timer.giveUserFreeCoins(); });
    m.coinsTimerRef = &timer;
    return timer;
}

// The sheet behind the menu's "More": the maker's pages first (the code finds them there),
// then rating and sharing. Each link closes the sheet as it opens its page or the share sheet.
LinksSheet& buildLinksSheet(World& w, GameObject& menu, main& m) {
    GameObject& sheet = ui::panel(w, menu, "Links", fill(), colours::scrim(0.7f));
    auto& behaviour = sheet.addComponent<LinksSheet>();
    GameObject& card = ui::panel(w, sheet, "Card", at(0.5f, 0.5f, 800, 1000), colours::kPanel, 60);
    const struct {
        const char* name;
        const char* caption;
        void (main::*open)();
        float y;
    } links[] = {{"Twitter", "Twitter", &main::ShowTwitter, 0.53f},
                 {"Facebook", "Facebook", &main::ShowFacebook, 0.40f},
                 {"Instagram", "Instagram", &main::ShowInstagram, 0.27f},
                 {"Rate", "Rate us", &main::RateGame, 0.75f},
                 {"Share", "Share", &main::MultiShare, 0.88f}};
    for (const auto& l : links) {
        auto open = l.open;
        ui::button(
            w, card, l.name, at(0.5f, l.y, 600, 110), colours::kButtonAlt, l.caption,
            [&m, &behaviour, open] {
                behaviour.close();
                (m.*open)();
            },
            48);
    }
    ui::label(w, card, "Follow", at(0.5f, 0.635f, 700, 60), "Follow us", 40);
    ui::button(
        w, card, "Close", at(0.5f, 0.12f, 420, 130), colours::kButton, "Close",
        [&behaviour] { behaviour.close(); }, 52);
    sheet.setActive(false);
    return behaviour;
}

}  // namespace

GameObject& buildMainMenu(World& w, GameObject& canvas, main& m) {
    GameObject& menu = ui::group(w, canvas, "MainMenu", fill());
    ui::label(w, menu, "Title", at(0.5f, 0.86f, 1000, 200), "Tumbleseat", 130);
    engine::Text& hint = ui::label(w, menu, "Hint", at(0.5f, 0.78f, 1000, 90),
                                   "Hold to swing, let go onto the chair", 46);
    auto& hintLines = hint.object().addComponent<ModeHint>();
    hintLines.controller = &m;
    hintLines.lines = {
        "Hold to swing, let go onto the chair", "Hold to swing, let go onto the stair",
        "Tap once: it bounces, land it upright", "Hold to swing, let go onto the button",
        "Tap to start, to aim, for power, to jump"};
    FreeCoinsTimer& freeCoins = buildFreeCoins(w, menu, m);

    // Badges and marks come first among their button's children: the code finds them there.
    GameObject& promoted = ui::button(w, menu, "PromotedGame", at(0.86f, 0.60f, 170, 170),
                                      colours::kButtonAlt, "", [&m] { m.showHideNewGameScreen(); });
    GameObject& badge =
        ui::panel(w, promoted, "Badge", at(0.9f, 0.9f, 70, 70), {0.95f, 0.25f, 0.3f, 1}, 35);
    ui::label(w, badge, "Count", fill(), "2", 40);
    ui::caption(w, promoted, "New", 40);

    // One row of controls above the mode buttons, clear of the middle of the screen where
    // every mode's chair and target stand: the leaderboards, the colours, the links, sound.
    constexpr float kRow = 0.232f, kRowHeight = 130;
    ui::button(
        w, menu, "Leaderboards", at(0.13f, kRow, 200, kRowHeight), colours::kButtonAlt, "Top",
        [&m] { m.ShowLeaderboard(); }, 44);
    GameObject& unlock = ui::button(w, menu, "Unlock", at(0.385f, kRow, 290, kRowHeight),
                                    engine::Color(1.0f), "", [&m] { m.showUnlockScreen(); });
    // White at rest, as a stopped pulse leaves it; it glows while an offer waits.
    unlock.addComponent<engine::Animator>(offerPulse()).setEnabled(false);
    auto& offers = unlock.addComponent<UnlockablesManager>();
    ui::panel(w, unlock, "NewBadge", at(0.92f, 0.9f, 60, 60), {0.95f, 0.25f, 0.3f, 1}, 30);
    // It opens the colours and the viewing tracks: the chairs are bought on the kick menu.
    ui::caption(w, unlock, "Colours", 52);
    GameObject& more = ui::button(w, menu, "More", at(0.635f, kRow, 200, kRowHeight),
                                  colours::kButtonAlt, "More", {}, 44);

    // What to beat in the mode on view, under the hint.
    auto& bestLine = menu.addComponent<ModeBestLabel>();
    bestLine.controller = &m;
    bestLine.text =
        &ui::label(w, menu, "ModeBest", at(0.5f, 0.725f, 900, 80), "", 56, colours::kCoin);

    // The mode buttons: a white face that turns red for the mode in play, the name over it. The
    // bottom rows sit above the banner advert's strip.
    GameObject& modes = ui::group(w, menu, "Modes", at(0.5f, 0.105f, 1000, 110));
    ui::label(w, modes, "Label", at(0.5f, 1.45f, 600, 60), "Modes", 36);
    // One column a mode across the row's 1000 units, 20 of each between the buttons.
    const float column = 1.0f / float(kModeCount);
    const float buttonWidth = 1000.0f * column - 20;
    for (int i = 0; i < kModeCount; ++i) {
        const ModeRow& row = *modeRow(i);
        GameObject& b = ui::button(w, modes, row.buttonLabel,
                                   at(column / 2 + column * float(i), 0.5f, buttonWidth, 100),
                                   colours::kPanel, "", [&m, i] { m.switchMode(i); });
        ui::panel(w, b, "Face", fill(6), i == 0 ? colours::kModeSelected : colours::kModeOther, 26)
            .getComponent<engine::ImageWidget>()
            ->raycastTarget = false;
        // White with its dark outline: readable on the white face and on the red one.
        ui::caption(w, b, row.buttonLabel, 36);
    }

    GameObject& sound = ui::button(w, menu, "Sound", at(0.87f, kRow, 200, kRowHeight),
                                   colours::kButtonAlt, "", [&m] { m.soundOnOff(); });
    // Off reads at a glance: the button goes dark and says so under its word.
    GameObject& mark = ui::panel(w, sound, "SoundOff", fill(), {0.16f, 0.18f, 0.26f, 0.8f}, 40);
    ui::label(w, mark, "Off", at(0.5f, 0.2f, 160, 50), "OFF", 38, {1.0f, 0.35f, 0.35f, 1});
    mark.setActive(false);
    ui::caption(w, sound, "Sound", 40);

    LinksSheet& links = buildLinksSheet(w, menu, m);
    more.getComponent<engine::Button>()->addOnClick([&links] { links.open(); });
    m.addListener(links);

    // After a run the colour offers are brought up to date before the countdown shows again.
    m.addListener(offers);
    m.addListener(freeCoins);
    return menu;
}

}  // namespace tumbleseat
