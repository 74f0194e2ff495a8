#pragma once
/// Child positions of the bottle mode's objects that the code addresses. The scene is built to
/// match them, and a test walks every one of them.
namespace tumbleseat::paths {

// Children of the bottle-mode group.
inline constexpr const char* kDabbingChair = "0";
inline constexpr const char* kButtonPlatform = "1";
inline constexpr const char* kBottle = "2";
inline constexpr const char* kCatapult = "3";

// The catapult button on its platform: its bottle-mode group is three levels up.
inline constexpr const char* kCatapultButton = "1/0/0";
inline constexpr int kButtonLevelsBelowGroup = 3;

// The catapult's block that the chair rests on once a run is over.
inline constexpr const char* kCatapultBlock = "0";

// The dabbing chair's figure, whose renderer takes the chair's colour.
inline constexpr const char* kDabbingFigure = "0";

}  // namespace tumbleseat::paths
