#pragma once
#include <string_view>

namespace tumbleseat {

/// Members that stand in for subsystems not built yet. Each does nothing but say so, once, in
/// debug builds; tests must not rely on them. The work that builds a subsystem retires its own
/// lines here.
///
/// - `main::checkUnlockableChair`, `main::buyChair`, `InputControl::moveUnlockableChairs`,
///   `InputControl::unlockChairNow`, the carousel drag: the chair carousel.
/// - `UnlockablesManager::manageUnlockableChairColors`: the unlock screen.
/// - `AdsManager::refreshBanner`, `AdsManager::showInterstitial`, `AdsManager::showBanner`,
///   `AdsManager::hideBanner`: adverts.
/// - `main::getScreenshot`, `main::ReportScore`, the store page of the maker's games opened by
///   `main::showHideNewGameScreen`: sharing and leaderboards.
/// - `BottleMode` press and release, `GateSensor::resetMode`: the bottle mode.
/// - `KickModeManager::startKickMode`, `KickModeManager::restartMode`: the kick mode.
void notBuiltYet(std::string_view member);

}  // namespace tumbleseat
