#pragma once
/// Child positions of the chair play's objects that the code addresses. The scene is built to
/// match them, and a test walks every one of them.
namespace tumbleseat::paths {

// A stack chair: its landing sensor and the contact trigger under its seat.
inline constexpr const char* kChairSensor = "0";
inline constexpr const char* kChairContactTrigger = "0/0";

// The tutorial's hint renderer.
inline constexpr const char* kTutorialHint = "1/0";

// The stack holder's container of landed chairs.
inline constexpr const char* kStackContainer = "0";

// The stairs holder: the first stair, and the container of the stairs a run builds.
inline constexpr const char* kFirstStair = "0";
inline constexpr const char* kStairContainer = "1";

// A slot of the chair carousel: the chair model, and the box that hides a locked one.
inline constexpr const char* kCarouselModel = "0";
inline constexpr const char* kCarouselBox = "1";

}  // namespace tumbleseat::paths
