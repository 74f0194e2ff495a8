#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "game/GameMode.h"
#include "game/ModeRules.h"

namespace tumbleseat {

class main;

/// How a mode's run ends: the steps of the game-over routine that differ between modes.
struct GameOverStyle {
    /// The extra-attempts offer needs a score above this.
    int offerAbove = 3;
    /// The offer is made before the best label is written (else after).
    bool offerFirst = false;
    /// Making the offer hides the share panel.
    bool offerHidesSharePanel = true;
    /// A new best after a continued run takes a screenshot for the share panel.
    bool screenshotOnNewBest = true;
};

/// What the controller knows of a mode: one row a mode, and every other list of the modes (the
/// menu's buttons, the leaderboards, the share texts, the autoplay option) is read from it.
struct ModeRow {
    /// The mode's name in scripts and the `--autoplay` option.
    const char* name;
    /// The word on its menu button.
    const char* buttonLabel;
    /// The game services' leaderboard of its best scores.
    const char* leaderboardId;
    /// The share text's opening, before the best score.
    const char* sharePrefix;
    /// The mode's best-score field.
    int main::*best;
    /// Attempts a run starts with and every success restores.
    int attempts;
    /// The flicked chair's bounciness in the mode.
    float bounciness;
    /// Trigger of the tutorial hint when the menu comes back; null for none.
    const char* tutorialTrigger;
    /// The switch into the mode hides the tutorial hint until the mode's set is in place.
    bool hidesTutorialOnEntry;
    /// Every second point earns a coin.
    bool coinsOnEvenScores;
    GameOverStyle gameOver;
};

/// The row of a mode; null for a value outside the modes.
const ModeRow* modeRow(int mode);
/// The mode of that name; -1 for none.
int modeNamed(std::string_view name);

/// The rules of each mode, installed by the scene that builds the modes' sets.
class ModeTable {
public:
    ModeTable() = default;
    /// A copy starts empty: rules are wired to the scene of the table they were installed in.
    ModeTable(const ModeTable&) {}
    ModeTable& operator=(const ModeTable&) { return *this; }

    void install(int mode, std::unique_ptr<ModeRules> rules);
    /// Null for a mode with no rules installed or a value outside the modes.
    ModeRules* rules(int mode) const;

private:
    std::array<std::unique_ptr<ModeRules>, kModeCount> rules_;
};

}  // namespace tumbleseat
