#pragma once
/// Child positions of the controller's screens that the code addresses. The scene is built to
/// match them, and a test walks every one of them.
namespace tumbleseat::paths {

// The game-over screen.
inline constexpr const char* kSharePanel = "1";
inline constexpr const char* kShareLabel = "1/0";
inline constexpr const char* kShareThumbnail = "1/1";
inline constexpr const char* kShareHint = "1/2";
inline constexpr const char* kRetryButton = "2";
inline constexpr const char* kRatePrompt = "3";
inline constexpr const char* kExtraAttemptsButton = "4";

// The main menu.
inline constexpr const char* kPromotedGameButton = "3";
inline constexpr const char* kPromotedGameBadge = "3/0";
inline constexpr const char* kPromotedGameBadgeText = "3/0/0";
inline constexpr const char* kUnlockButton = "5";
inline constexpr const char* kUnlockBadge = "5/0";
inline constexpr const char* kModeButtons = "8";  // its children 1 to 5
/// A mode button's image, red for the selected mode.
inline constexpr const char* kModeButtonTint = "0";
inline constexpr const char* kSoundButton = "9";
inline constexpr const char* kSoundOffMark = "9/0";
// The outward links of the main menu: the leaderboards, and one button that opens the sheet of
// the others (the maker's pages, rating, sharing).
inline constexpr const char* kLeaderboardButton = "4";
inline constexpr const char* kLinksButton = "6";
inline constexpr const char* kLinksSheet = "10";
inline constexpr const char* kSocialLinks = "10/0";  // its children: Twitter, Facebook, Instagram
inline constexpr const char* kMenuRateButton = "10/0/3";
inline constexpr const char* kMenuShareButton = "10/0/4";

// The unlock screen: its box of viewing tracks (colours, banners, full screens), each
// track's parts, the no-video overlays over them, and its close control.
inline constexpr const char* kTrackPaths[3] = {"0/0", "0/1", "0/2"};
inline constexpr const char* kNoVideoOverlayPaths[3] = {"0/3", "0/4", "0/5"};
inline constexpr const char* kTrackImage = "0";
inline constexpr const char* kTrackCounter = "4";
inline constexpr const char* kTrackDoneMark = "5";
inline constexpr const char* kUnlockClose = "1";

// The exit prompt, the promoted-game screen, the coin indicator.
inline constexpr const char* kExitLabel = "0";
inline constexpr const char* kPromotedVideo = "1";
inline constexpr const char* kCoinCount = "1";

// The main camera: its effect and its music source.
inline constexpr const char* kCameraEffect = "0";
inline constexpr const char* kMusicSource = "1";

// The play sets a mode switch places: the bottle's button platform and the bottle in the
// bottle-mode group, the boss in the kick group.
inline constexpr const char* kBottleButtonPlatform = "1";
inline constexpr const char* kSwitchedBottle = "2";
inline constexpr const char* kKickBoss = "0/0";

// A slot of the chair carousel (`ModeSets::unlockableChairs` child i): the box over a locked
// chair, whose collider the controller switches while the chair is affordable.
inline constexpr const char* kSlotChairBox = "1";

}  // namespace tumbleseat::paths
