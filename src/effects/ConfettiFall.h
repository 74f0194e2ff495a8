#pragma once
#include <cstdint>

namespace engine {
class GameObject;
}  // namespace engine

namespace tumbleseat {

/// A celebration's confetti: the widgets under one group thrown in above a height, then
/// falling at their own speeds and swaying until the fall's time is up. Every celebration
/// uses it, so a new best and an unlock look alike. Its chance is its own: the game's random
/// numbers stay the game's.
class ConfettiFall {
public:
    struct Style {
        float lowest = 200;    // canvas units above the group's middle
        float spread = 500;    // how far above the lowest a piece may start
        float speed = 500;     // canvas units a second of the slowest piece
        float speedStep = 60;  // how much faster each of seven speeds is
        float seconds = 3;     // how long the fall lasts
    };

    ConfettiFall(std::uint32_t seed, Style style) : seed_(seed), style_(style) {}

    /// Shows `pieces` and scatters its children; a fall already under way starts again.
    void start(engine::GameObject* pieces);
    /// Moves the pieces on by `dt` seconds; hides them once the fall is over.
    void step(float dt);
    /// Hides the pieces at once.
    void stop();

private:
    float nextRandom();

    engine::GameObject* pieces_ = nullptr;
    float time_ = -1;  // seconds into the fall; < 0: none
    std::uint32_t seed_;
    Style style_;
};

}  // namespace tumbleseat
