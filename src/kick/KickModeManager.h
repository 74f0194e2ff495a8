#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace tumbleseat {

/// The kick mode's flow: taps, flights and stages. It sits on the main camera beside `main`.
class KickModeManager : public engine::BehaviourOf<KickModeManager> {
public:
    const char* typeName() const override { return "KickModeManager"; }
    void describe(engine::Fields& f) override { f.add("allowTouch", allowTouch); }

    /// Kick touches are taken only while this is true.
    bool allowTouch = true;
    /// The chair that the boss kicks; made from the carousel's chosen chair.
    engine::GameObject* kickChair = nullptr;

    void startKickMode();
    void restartMode();
};

}  // namespace tumbleseat
