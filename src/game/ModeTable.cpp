/*
 * Looks modes up by number or name, in the shared rows and in the rules a scene installs, with
 * every index range-checked.
 */
#include "game/ModeTable.h"

#include "game/ModeRows.h"

namespace tumbleseat {

const ModeRow* modeRow(int mode) {
    return mode >= 0 && mode < kModeCount ? &kModeRows[mode] : nullptr;
}

int modeNamed(std::string_view name) {
    for (int m = 0; m < kModeCount; ++m)
        if (name == kModeRows[m].name) return m;
    return -1;
}

void ModeTable::install(int mode, std::unique_ptr<ModeRules> rules) {
    // Installing again destroys the mode's earlier rules, so pointers got from rules() then
    // dangle; an out-of-range mode discards the new ones.
    if (mode >= 0 && mode < kModeCount) rules_[std::size_t(mode)] = std::move(rules);
}

ModeRules* ModeTable::rules(int mode) const {
    return mode >= 0 && mode < kModeCount ? rules_[std::size_t(mode)].get() : nullptr;
}

}  // namespace tumbleseat
