#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class Text;
}  // namespace engine

namespace tumbleseat {

class main;

/// The menu's line with the best score of the mode on view, so that a player sees what to
/// beat before the first throw. Empty while the mode has no best yet.
class ModeBestLabel : public engine::BehaviourOf<ModeBestLabel> {
public:
    const char* typeName() const override { return "ModeBestLabel"; }
    void update() override;

    // --- scene-set
    main* controller = nullptr;
    engine::Text* text = nullptr;

private:
    int shown_ = -1;
};

}  // namespace tumbleseat
