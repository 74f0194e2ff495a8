// The mode buttons of the menu and the switch between modes (each mode slides its own set),
// the kick warning and the promoted-game screen.
#include "game/Adverts.h"
#include "game/Main.h"
#include "game/SceneEdits.h"
#include "game/ScreenPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/graphics/VideoPlayer.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

namespace {

using engine::GameObject;

// What a mode with no rules installed slides: nothing.
engine::Sequence stayPut() { co_return; }

}  // namespace

// ------------------------------------------------------------------ shared pieces

engine::Animator* main::cameraAnimator() const {
    for (GameObject* o = &object(); o; o = o->parent())
        if (auto* a = o->getComponent<engine::Animator>()) return a;
    return nullptr;
}

bool main::beginModeChange(int newMode) {
    if (!allowModeChange || mode == newMode) return false;
    allowModeChange = false;
    tintModeButtons(newMode);
    return true;
}

void main::tintModeButtons(int selected) {
    GameObject* buttons = childAt(mainMenu, paths::kModeButtons);
    if (!buttons) return;
    for (int m = 0; m < kModeCount; ++m) {
        if (std::size_t(m + 1) >= buttons->childCount()) break;
        GameObject* tint = buttons->child(std::size_t(m + 1))->find(paths::kModeButtonTint);
        if (auto* image = tint ? tint->getComponent<engine::ImageWidget>() : nullptr)
            image->color = m == selected ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1);
    }
}

// A set slides under one sequence at a time. A switch accepted while an earlier one still
// slides the set (leaving kick or bottle releases the buttons early) takes the set over;
// two sequences pulling it toward opposite ends would hold it, and the camera they step,
// between the two for good.
void main::slideSet(int setOfMode, engine::Sequence s) {
    if (setOfMode < 0 || setOfMode >= kModeCount) return;
    engine::SequenceId& slide = setSlides_[std::size_t(setOfMode)];
    if (slide) stopSequence(slide);
    slide = startSequence(std::move(s));
}

void main::showChairOnPivot() {
    GameObject* chair = sets.currentChair();
    setActive(chair, true);
    if (sets.pivot)
        if (auto* joint = sets.pivot->getComponent<engine::FixedJoint>())
            joint->setConnectedBody(bodyOf(chair));
}

// ------------------------------------------------------------------ the mode buttons

void main::switchMode(int newMode) {
    const int from = mode;
    const ModeRow* row = modeRow(newMode);
    if (!row || !beginModeChange(newMode)) return;
    // Before the old mode leaves: leaving kick for stack brings the hint back at once.
    if (row->hidesTutorialOnEntry) setActive(tutorial, false);
    if (ModeRules* old = modes.rules(from)) old->leave(newMode);
    if (ModeRules* next = modes.rules(newMode)) next->enter(from);
    if (chairPhysMaterial) chairPhysMaterial->setBounciness(row->bounciness);
    mode = newMode;
    attemptsLeft = row->attempts;
}

void main::stackButton() { switchMode(kStack); }

void main::stairsButton() { switchMode(kStairs); }

void main::bounceButton() { switchMode(kBounce); }

void main::bottleModeButton() { switchMode(kBottle); }

void main::ShowKickMode() { switchMode(kKick); }

void main::hideKickMode(int newMode) {
    if (ModeRules* kick = modes.rules(kKick)) kick->leave(newMode);
}

void main::setKickWarning() {
    understoodKickWarning = true;
    setActive(kickWarningScreen, false);
}

// ------------------------------------------------------------------ the sequences

// Each mode slides its own set; these are the names the sequences go by on the controller.
engine::Sequence main::slideOf(int setOfMode, bool in, int other) {
    if (ModeRules* rules = modes.rules(setOfMode)) return rules->slide(in, other);
    return stayPut();
}

engine::Sequence main::manageFirstStair(bool sState) { return slideOf(kStairs, sState, kStack); }

engine::Sequence main::hideFirstStair() { return slideOf(kStairs, false, -1); }

engine::Sequence main::manageBounceGroup(bool sState) { return slideOf(kBounce, sState, kStack); }

engine::Sequence main::hideBounceGroup() { return slideOf(kBounce, false, -1); }

engine::Sequence main::manageBottleMode(bool sState, int newMode) {
    return slideOf(kBottle, sState, newMode);
}

// ------------------------------------------------------------------ the promoted games

void main::showHideNewGameScreen() {
    if (newGameScreen && newGameScreen->activeSelf()) {
        if (viewedPromotedGames == 0) {
            if (GameObject* video = childAt(newGameScreen, paths::kPromotedVideo))
                if (auto* player = video->getComponent<engine::VideoPlayer>())
                    player->clip = promotedGame2;
            if (GameObject* text = childAt(mainMenu, paths::kPromotedGameBadgeText))
                if (auto* t = text->getComponent<engine::Text>()) t->text = "1";
            viewedPromotedGames = 1;
        } else if (viewedPromotedGames == 1) {
            setActive(childAt(mainMenu, paths::kPromotedGameBadge), false);
            viewedPromotedGames = 2;
        }
        newGameScreen->setActive(false);
        if (watchBanners < 10 && adverts) adverts->showBanner();
        return;
    }
    if (viewedPromotedGames == 2) {
        showMakerGames();
        return;
    }
    setActive(newGameScreen, true);
    if (watchBanners <= 9 && adverts) adverts->hideBanner();
}

}  // namespace tumbleseat
