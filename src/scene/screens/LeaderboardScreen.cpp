/*
 * Shows the best scores per mode on a card that the game-services client fills. The builder makes
 * the hidden screen and its labels, then attaches it, which registers a callback with the client.
 * When the client calls back with its entries, show() writes one label per mode and makes the
 * screen visible. The close button and the back key both end in close(), which only hides the
 * object, so the labels keep their text until the next show().
 */
#include "scene/screens/LeaderboardScreen.h"

#include <ctime>

#include "game/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "scene/Palette.h"
#include "scene/UiKit.h"
#include "scene/screens/Screens.h"

namespace tumbleseat {

namespace {

// The time is in the device's own time zone; localtime_r fills the local tm instead of a shared
// static one. A result such as "23 Dec 2026 14:05" takes 17 characters of the 32.
std::string dateOf(std::int64_t unixSeconds) {
    const std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d %b %Y %H:%M", &tm);
    return buf;
}

constexpr const char* kModeNames[kModeCount] = {"Stack", "Stairs", "Bounce", "Bottle", "Kick"};
constexpr int kRowsShown = 3;

}  // namespace

LeaderboardScreen::~LeaderboardScreen() {
    // The client outlives scenes: it must not call into a screen that is gone.
    if (services_) services_->setLeaderboardView({});
}

void LeaderboardScreen::describe(engine::Fields& f) {
    f.addGetter("open", [this] { return engine::FieldValue(object().activeSelf()); });
}

// Both pointers are stored before the callback is registered, because show() needs main_ to look
// up the board ids.
void LeaderboardScreen::attach(engine::GameServices& services, main& m) {
    services_ = &services;
    main_ = &m;
    services.setLeaderboardView([this](const auto& entries) { show(entries); });
    m.addListener(*this);
}

std::string LeaderboardScreen::rowText(const std::vector<engine::LeaderboardEntry>& entries,
                                       const std::string& leaderboardId) {
    std::string text;
    int shown = 0;
    for (const engine::LeaderboardEntry& e : entries) {
        // Entries are not sorted here: the first three of this board are kept in the order they
        // arrive, and later ones are passed over.
        if (e.leaderboardId != leaderboardId || shown == kRowsShown) continue;
        if (!text.empty()) text += "\n";
        text += std::to_string(e.score) + "   " + dateOf(e.madeAtUnixSeconds);
        ++shown;
    }
    return text.empty() ? "-" : text;
}

void LeaderboardScreen::show(const std::vector<engine::LeaderboardEntry>& entries) {
    for (int mode = 0; mode < kModeCount; ++mode) {
        engine::Text* label = scoreLabels[std::size_t(mode)];
        // A mode without a label is skipped; without main_ the labels keep their old text, yet the
        // screen still opens.
        if (label && main_)
            label->text = rowText(entries, main_->links.leaderboardIds[std::size_t(mode)]);
    }
    object().setActive(true);
}

void LeaderboardScreen::close() { object().setActive(false); }

bool LeaderboardScreen::onBackKey() {
    // A hidden screen reports the key as unused and changes nothing.
    if (!object().activeSelf()) return false;
    close();
    return true;
}

// ------------------------------------------------------------------ the builder

engine::GameObject& buildLeaderboardScreen(engine::World& w, engine::GameObject& canvas, main& m) {
    using ui::at;
    // Full-screen, so that a press beside the rows does not start a throw behind it.
    engine::GameObject& screen =
        ui::panel(w, canvas, "LeaderboardScreen", ui::fill(), colours::scrim(0.80f));
    auto& view = screen.addComponent<LeaderboardScreen>();
    engine::GameObject& card =
        ui::panel(w, screen, "Card", at(0.5f, 0.52f, 940, 1480), colours::kPanel, 60);
    ui::label(w, card, "Title", at(0.5f, 0.93f, 860, 130), "Leaderboards", 96);
    // Five rows of 200 with gaps of 30, between the title and the close control.
    engine::GameObject& boards = ui::group(w, card, "Boards", at(0.5f, 0.5f, 860, 1120));
    for (int mode = 0; mode < kModeCount; ++mode) {
        // Row centres as a fraction of the group's height: mode 0 gives 1020 / 1120, about 0.91,
        // and mode 4 gives 100 / 1120, about 0.09, so the outer rows just touch the group's edges.
        const float y = (1120 - 100 - 230 * float(mode)) / 1120;
        engine::GameObject& row =
            ui::panel(w, boards, kModeNames[mode], at(0.5f, y, 860, 200), {1, 1, 1, 0.10f}, 36);
        ui::label(w, row, "Mode", at(0.2f, 0.5f, 300, 90), kModeNames[mode], 56,
                  mode % 2 ? colours::kCoin : engine::Color(1, 1, 1, 1));
        // The slot matches the mode number, which show() also uses to pick the leaderboard id.
        view.scoreLabels[std::size_t(mode)] =
            &ui::label(w, row, "Scores", at(0.66f, 0.5f, 540, 180), "-", 36);
    }
    ui::button(
        w, card, "Close", at(0.5f, 0.06f, 420, 140), colours::kButton, "Close",
        [&view] { view.close(); }, 60);
    // Without a game-services client the callback is never registered and main_ stays null.
    if (auto* services = w.service<engine::GameServices>()) view.attach(*services, m);
    screen.setActive(false);
    return screen;
}

}  // namespace tumbleseat
