#pragma once
#include <cstdint>
#include <vector>

#include "game/RunListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace tumbleseat {

/// Free coins as a handful of coins: they burst out of the free-coins button and fly into the
/// coin indicator. It only shows: the coins are counted when they are given.
class CoinBurst : public engine::BehaviourOf<CoinBurst>, public RunListener {
public:
    const char* typeName() const override { return "CoinBurst"; }
    void update() override;
    void onFreeCoins() override;

    // --- scene-set
    /// Whose children are the coins (widgets of the canvas), hidden between bursts.
    engine::GameObject* coins = nullptr;
    /// Where they come from and where they go.
    engine::GameObject* from = nullptr;
    engine::GameObject* to = nullptr;

    /// Seconds of the burst outward, then of the flight to the indicator.
    static constexpr float kBurst = 0.35f;
    static constexpr float kFlight = 0.55f;

private:
    engine::Vec2 centreOf(const engine::GameObject* o) const;
    float nextRandom();

    float time_ = -1;                     // seconds into the burst; < 0: none
    engine::Vec2 from_{0.0f}, to_{0.0f};  // fractions of the screen, y up
    std::vector<engine::Vec2> out_;       // each coin's way out, in the same fractions
    std::uint32_t seed_ = 777u;
};

}  // namespace tumbleseat
