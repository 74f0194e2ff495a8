#pragma once
#include <functional>

#include "platform/core/Behaviour.h"

namespace engine {
class Text;
}

namespace tumbleseat {

/// The coin indicator's count ticks when the coin that a landing earned arrives, not when the
/// rules add it: the count of record (the indicator's child 1, which the rules write and every
/// reader reads) is not drawn, and this label draws the count it has caught up to, with a
/// pop when it changes. With no coin on its way it follows at once (free coins, spending).
class CoinTicker : public engine::BehaviourOf<CoinTicker> {
public:
    const char* typeName() const override { return "CoinTicker"; }
    void start() override;
    void update() override;

    // --- scene-set
    engine::Text* count = nullptr;
    engine::Text* shown = nullptr;
    /// True while a coin flies to the indicator.
    std::function<bool()> coinInFlight;

    /// Seconds of the pop at a tick.
    static constexpr float kPop = 0.25f;

private:
    float pop_ = -1;
};

}  // namespace tumbleseat
