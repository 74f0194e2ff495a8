#include "game/ModeTable.h"

#include "game/Main.h"

namespace tumbleseat {

namespace {

// The kick mode offers first and leaves the share panel as it is; its points carry no coins.
const ModeRow kRows[kModeCount] = {
    {"stack", &main::bestScore, 2, "stack", true, {3, false, true, true}},
    {"stairs", &main::bestScoreStairs, 2, "stairs", true, {3, false, true, true}},
    {"bounce", &main::bestScoreBounce, 2, "bounce", true, {1, false, true, true}},
    {"bottle", &main::bestScoreBottle, 2, "bottle", true, {1, false, true, true}},
    {"kick", &main::bestScoreKick, 4, nullptr, false, {2, true, false, false}},
};

}  // namespace

const ModeRow* modeRow(int mode) { return mode >= 0 && mode < kModeCount ? &kRows[mode] : nullptr; }

void ModeTable::install(int mode, std::unique_ptr<ModeRules> rules) {
    if (mode >= 0 && mode < kModeCount) rules_[std::size_t(mode)] = std::move(rules);
}

ModeRules* ModeTable::rules(int mode) const {
    return mode >= 0 && mode < kModeCount ? rules_[std::size_t(mode)].get() : nullptr;
}

}  // namespace tumbleseat
