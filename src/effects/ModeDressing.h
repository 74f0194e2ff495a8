#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class MeshRenderer;
}

namespace tumbleseat {

class main;

/// Set dressing that belongs to some modes only: shown in those, hidden in the others, so the
/// stack's post does not stand in the kick course or in front of the bottle's target. Only
/// renderers and objects of its own are touched; the play objects keep their rules.
class ModeDressing : public engine::BehaviourOf<ModeDressing> {
public:
    const char* typeName() const override { return "ModeDressing"; }
    void update() override;

    /// One bit a mode (1 << mode).
    static constexpr unsigned modeBit(int mode) { return 1u << unsigned(mode); }

    struct Row {
        /// Shown and hidden as a whole (an object of the dressing's own).
        engine::GameObject* object = nullptr;
        /// Or only drawn or not (the renderer of a play object).
        engine::MeshRenderer* renderer = nullptr;
        unsigned modes = 0;
        /// When set, the object stands at this object's position plus `offset`.
        const engine::GameObject* follow = nullptr;
        engine::Vec3 offset{0.0f};
    };

    main* controller = nullptr;
    std::vector<Row> rows;

    /// Whether a row shows in a mode.
    static bool shows(const Row& row, int mode) { return (row.modes & modeBit(mode)) != 0; }
};

}  // namespace tumbleseat
