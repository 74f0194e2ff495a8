// Rewarded videos: the unlock screen's viewing tracks and the extra attempts of a run.
#include <array>
#include <string>

#include "game/Adverts.h"
#include "game/Main.h"
#include "game/RunListener.h"
#include "game/SceneEdits.h"
#include "game/ScreenPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

namespace {

// One row a viewing track, in the order of the unlock screen.
struct Track {
    int main::*counter;
    int goal;
};
constexpr std::array<Track, 3> kTracks{{
    {&main::watchColors, 5},
    {&main::watchBanners, 10},
    {&main::watchFullScreens, 15},
}};
constexpr int kExtraAttemptsId = 3;

void setPulse(engine::GameObject* o, bool on) {
    if (!o) return;
    if (auto* a = o->getComponent<engine::Animator>()) a->setEnabled(on);
}

// A stopped pulse leaves its image white, whatever tint the pulse had reached.
void stopPulse(engine::GameObject* o, engine::GameObject* image) {
    setPulse(o, false);
    if (image)
        if (auto* g = image->getComponent<engine::Graphic>()) g->color = engine::Color(1.0f);
}

}  // namespace

namespace {

struct TrackParts {
    engine::GameObject* track;
    engine::GameObject* overlay;
};

TrackParts partsOf(engine::GameObject* unlockScreen, std::size_t i) {
    return {childAt(unlockScreen, paths::kTrackPaths[i]),
            childAt(unlockScreen, paths::kNoVideoOverlayPaths[i])};
}

void showCounter(const TrackParts& p, int count, int goal) {
    engine::GameObject* counter = childAt(p.track, paths::kTrackCounter);
    if (auto* t = counter ? counter->getComponent<engine::Text>() : nullptr)
        t->text = std::to_string(count) + " / " + std::to_string(goal);
}

void showComplete(const TrackParts& p) {
    stopPulse(p.track, childAt(p.track, paths::kTrackImage));
    setActive(childAt(p.track, paths::kTrackCounter), false);
    setActive(childAt(p.track, paths::kTrackDoneMark), true);
    setActive(p.overlay, false);
}

}  // namespace

// ------------------------------------------------------------------ the unlock screen

void main::showUnlockScreen() {
    setActive(unlockScreen, true);
    engine::GameObject* button = childAt(mainMenu, paths::kUnlockButton);
    stopPulse(button, button);
    const bool ready = adverts && adverts->isVideoReady();
    for (std::size_t i = 0; i < kTracks.size(); ++i) {
        const TrackParts p = partsOf(unlockScreen, i);
        const int count = this->*(kTracks[i].counter);
        if (ready) setActive(p.overlay, false);
        if (!ready) stopPulse(p.track, childAt(p.track, paths::kTrackImage));
        if (count < kTracks[i].goal) {
            if (ready)
                setPulse(p.track, true);
            else
                setActive(p.overlay, true);
            setActive(childAt(p.track, paths::kTrackCounter), true);
            setActive(childAt(p.track, paths::kTrackDoneMark), false);
            showCounter(p, count, kTracks[i].goal);
        } else {
            showComplete(p);
        }
    }
    if (!unlockSeen) {
        unlockSeen = true;
        setActive(childAt(mainMenu, paths::kUnlockBadge), false);
    }
    if (adverts) adverts->hideBanner();
}

void main::hideUnlockScreen() {
    setActive(unlockScreen, false);
    if (watchBanners <= 9 && adverts) adverts->showBanner();
}

namespace {

void watchTrack(main& m, int id) {
    const Track& track = kTracks[std::size_t(id)];
    if (m.*(track.counter) > track.goal - 1) return;
    m.userWantedAd = true;
    if (m.adverts) m.adverts->showVideo();
    m.videoBecameUnavailable();
    m.tappedButtonId = id;
}

}  // namespace

void main::watchColorsButton() { watchTrack(*this, 0); }
void main::watchBannersButton() { watchTrack(*this, 1); }
void main::watchFullscreensButton() { watchTrack(*this, 2); }

void main::earnExtraButton() {
    if (adverts) adverts->showVideo();
    tappedButtonId = kExtraAttemptsId;
    setActive(childAt(gameOverScreen, paths::kExtraAttemptsButton), false);
    earnedExtraAttempts = true;
}

// ------------------------------------------------------------------ the advertising reports

void main::videoBecameAvailable() {
    for (std::size_t i = 0; i < kTracks.size(); ++i) {
        if (this->*(kTracks[i].counter) >= kTracks[i].goal) continue;
        const TrackParts p = partsOf(unlockScreen, i);
        setActive(p.overlay, false);
        setPulse(p.track, true);
    }
    const bool screenShown = unlockScreen && unlockScreen->activeSelf();
    if (!screenShown && (!unlockSeen || userWantedAd))
        setPulse(childAt(mainMenu, paths::kUnlockButton), true);
}

void main::videoBecameUnavailable() {
    for (std::size_t i = 0; i < kTracks.size(); ++i) {
        if (this->*(kTracks[i].counter) >= kTracks[i].goal) continue;
        const TrackParts p = partsOf(unlockScreen, i);
        stopPulse(p.track, childAt(p.track, paths::kTrackImage));
        setActive(p.overlay, true);
    }
}

void main::videoWatched() {
    userWantedAd = false;
    if (tappedButtonId >= 0 && tappedButtonId < int(kTracks.size())) {
        const std::size_t i = std::size_t(tappedButtonId);
        const TrackParts p = partsOf(unlockScreen, i);
        int& count = this->*(kTracks[i].counter);
        // A complete track refuses taps, but a stray second report of a video must not push
        // its counter past the goal nor give its reward twice.
        const bool wasComplete = count >= kTracks[i].goal;
        if (!wasComplete) count += 1;
        if (wasComplete) {
            showComplete(p);
        } else if (count >= kTracks[i].goal) {
            showComplete(p);
            // The banners track ends the banner for good: every banner step needs it below 10.
            if (i == 1 && adverts) adverts->destroyBanner();
            // The colour reward paints the chair, which lives on a floor above.
            if (i == 0)
                for (RunListener* l : listeners_) l->onColourReward();
        } else {
            showCounter(p, count, kTracks[i].goal);
        }
    } else {
        // Extra attempts: the run goes on from the game-over screen, state unchanged.
        continueRun();
    }
    // A watched video holds the next interstitial back.
    timeLastAd = float(world().clock().gameTime());
    Save(SaveCause::VideoWatched);
}

}  // namespace tumbleseat
