#pragma once

namespace tumbleseat {

/// Game states held in `main::state`.
enum GameState : int { kIdle = 0, kInRun = 1, kGameOver = 2 };
/// Game modes held in `main::mode`.
enum GameMode : int { kStack = 0, kStairs = 1, kBounce = 2, kBottle = 3, kKick = 4 };
inline constexpr int kModeCount = 5;

}  // namespace tumbleseat
