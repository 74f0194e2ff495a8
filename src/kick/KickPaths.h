#pragma once
/// Child positions of the kick mode's objects that the code addresses. The scene is built to
/// match them, and a test walks every one of them.
namespace tumbleseat::paths {

// The kick group: the boss holder and the boss in it, and the two landing platforms that
// leapfrog along the course.
inline constexpr const char* kBossParent = "0";
inline constexpr const char* kBoss = "0/0";
inline constexpr const char* kFirstNextPlatform = "3";
inline constexpr const char* kSecondPlatform = "4";

// The aim arrow: the live arrow that swings, and the marker of the last attempt; each holds
// its magnitude bars (bar i at child i).
inline constexpr const char* kLiveArrow = "0";
inline constexpr const char* kLiveBars = "0/0";
inline constexpr const char* kMarkerArrow = "1";
inline constexpr const char* kMarkerBars = "1/0";
inline constexpr int kBarCount = 23;

// The platform the course starts from: the water sensor over it.
inline constexpr const char* kStartWater = "0";

}  // namespace tumbleseat::paths
