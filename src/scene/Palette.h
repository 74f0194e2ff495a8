#pragma once
#include <array>

#include "platform/core/Math.h"

namespace tumbleseat {

/// The forty chair colours, in unlock order: saturated, distinct, and kind to a pastel scene.
const std::array<engine::Color, 40>& chairPalette();

/// Colours of the surroundings.
namespace colours {
inline const engine::Color kWater{0.36f, 0.70f, 0.82f, 1};
inline const engine::Color kIsland{0.96f, 0.89f, 0.76f, 1};
inline const engine::Color kIslandSide{0.84f, 0.72f, 0.58f, 1};
inline const engine::Color kGrass{0.66f, 0.86f, 0.62f, 1};
inline const engine::Color kPivot{0.34f, 0.40f, 0.58f, 1};
inline const engine::Color kPivotHub{0.98f, 0.62f, 0.42f, 1};
inline const engine::Color kBoxBase{1.0f, 0.86f, 0.70f, 1};
inline const engine::Color kTrunk{0.55f, 0.38f, 0.26f, 1};
inline const engine::Color kFoliage{0.36f, 0.66f, 0.42f, 1};
inline const engine::Color kRock{0.72f, 0.70f, 0.68f, 1};
inline const engine::Color kButton{1.0f, 0.55f, 0.35f, 1};
inline const engine::Color kButtonAlt{0.35f, 0.62f, 0.95f, 1};
inline const engine::Color kPanel{0.16f, 0.19f, 0.30f, 0.86f};
inline const engine::Color kText{1, 1, 1, 1};
inline const engine::Color kCoin{1.0f, 0.82f, 0.22f, 1};
inline const engine::Color kStair{0.93f, 0.86f, 0.80f, 1};
inline const engine::Color kBouncePad{0.98f, 0.62f, 0.72f, 1};
inline const engine::Color kBounceTarget{0.62f, 0.84f, 0.78f, 1};
inline const engine::Color kModeSelected{1, 0, 0, 1};
inline const engine::Color kModeOther{1, 1, 1, 1};
/// The night blue laid over the scene behind a screen or a card, at the given opacity.
inline engine::Color scrim(float alpha) { return {0.10f, 0.12f, 0.20f, alpha}; }
}  // namespace colours

}  // namespace tumbleseat
