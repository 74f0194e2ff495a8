#pragma once
#include <array>
#include <string>

#include "game/GameMode.h"
#include "platform/core/Behaviour.h"

namespace tumbleseat {

class main;

/// The menu's line of help, in the words of the mode on show: each mode is played with its own
/// gesture, so one line for all would teach four of them wrong.
class ModeHint : public engine::BehaviourOf<ModeHint> {
public:
    const char* typeName() const override { return "ModeHint"; }

    // --- scene-set
    main* controller = nullptr;
    /// The line for each mode, by mode number.
    std::array<std::string, kModeCount> lines;

    void update() override;

private:
    int shownMode_ = -1;
};

}  // namespace tumbleseat
