// The mode buttons of the menu, the camera moves and set slides between modes, the kick
// warning and the promoted-game screen.
#include <algorithm>

#include "game/Adverts.h"
#include "game/Main.h"
#include "game/SceneEdits.h"
#include "game/ScreenPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/VideoPlayer.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

namespace {

using engine::GameObject;
using engine::Vec3;

void setChairDrag(GameObject* chair, float drag) {
    if (auto* rb = bodyOf(chair)) rb->setDrag(drag);
}

// One lerp step of the switch's moves: a tenth of a second of game time closes the gap.
float stepFactor(const engine::World& w) { return std::min(1.0f, 10.0f * w.clock().frameDelta()); }

float stepToward(float v, float target, float t) { return v + (target - v) * t; }

// The camera keeps its fixed height and x and steps along z; its heading steps toward `yaw`.
void stepCamera(GameObject& cam, float x, float towardZ, float pitch, float towardYaw, float t) {
    const Vec3 p = cam.position();
    cam.setPosition({x, 4.44f, stepToward(p.z, towardZ, t)});
    const float yaw = cam.eulerAngles().y;
    cam.setRotation(engine::eulerToQuat({pitch, stepToward(yaw, towardYaw, t), 0}));
}

void stepY(GameObject* o, float x, float towardY, float z, float t) {
    if (o) o->setPosition({x, stepToward(o->position().y, towardY, t), z});
}

void stepZ(GameObject* o, float x, float y, float towardZ, float t) {
    if (o) o->setPosition({x, y, stepToward(o->position().z, towardZ, t)});
}

constexpr float kStackZ = -2.17f;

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
void main::slideStair(engine::Sequence s) {
    if (stairSlide_) stopSequence(stairSlide_);
    stairSlide_ = startSequence(std::move(s));
}

void main::slideBounceGroup(engine::Sequence s) {
    if (bounceSlide_) stopSequence(bounceSlide_);
    bounceSlide_ = startSequence(std::move(s));
}

// The flicked chair shown and held by the pivot again.
void main::showChairOnPivot() {
    GameObject* chair = sets.currentChair();
    setActive(chair, true);
    if (sets.pivot)
        if (auto* joint = sets.pivot->getComponent<engine::FixedJoint>())
            joint->setConnectedBody(bodyOf(chair));
}

// ------------------------------------------------------------------ the mode buttons

void main::stackButton() {
    const int from = mode;
    if (!beginModeChange(kStack)) return;
    setActive(tutorial, false);
    if (from == kStairs) slideStair(manageFirstStair(false));
    if (from == kBounce) slideBounceGroup(manageBounceGroup(false));
    if (from == kBottle) startSequence(manageBottleMode(false, kStack));
    if (from == kKick) hideKickMode(kStack);
    setActive(sets.firstChair, true);
    if (chairPhysMaterial) chairPhysMaterial->setBounciness(0.3f);
    mode = kStack;
    attemptsLeft = 2;
}

void main::stairsButton() {
    const int from = mode;
    if (!beginModeChange(kStairs)) return;
    if (sets.stair) {
        sets.stair->setPosition({0, 0.09f, -6});
        sets.stair->setActive(true);
    }
    setActive(tutorial, false);
    if (from == kKick) hideKickMode(kStairs);
    if (from == kBottle) startSequence(manageBottleMode(false, kStairs));
    if (from == kBounce) slideBounceGroup(hideBounceGroup());
    slideStair(manageFirstStair(true));
    if (chairPhysMaterial) chairPhysMaterial->setBounciness(0.3f);
    mode = kStairs;
    attemptsLeft = 2;
}

void main::bounceButton() {
    const int from = mode;
    if (!beginModeChange(kBounce)) return;
    setActive(tutorial, false);
    if (from == kKick) hideKickMode(kBounce);
    if (from == kBottle) startSequence(manageBottleMode(false, kBounce));
    if (from == kStairs) slideStair(hideFirstStair());
    setActive(sets.bounceGroup, true);
    slideBounceGroup(manageBounceGroup(true));
    if (chairPhysMaterial) chairPhysMaterial->setBounciness(0.6f);
    mode = kBounce;
    attemptsLeft = 2;
}

void main::bottleModeButton() {
    const int from = mode;
    if (!beginModeChange(kBottle)) return;
    setActive(sets.currentChair(), false);
    setActive(sets.firstChair, false);
    setActive(sets.bottleModeGroup, true);
    if (GameObject* platform = childAt(sets.bottleModeGroup, paths::kBottleButtonPlatform))
        platform->setLocalPosition({-1, -0.1f, -3.7f});
    if (auto* bottle = bodyOf(childAt(sets.bottleModeGroup, paths::kSwitchedBottle)))
        bottle->setAngularDrag(0.05f);
    setActive(tutorial, false);
    if (from == kStairs) {
        slideStair(hideFirstStair());
        startSequence(manageBottleMode(true, 2));
    } else if (from == kBounce) {
        slideBounceGroup(hideBounceGroup());
        startSequence(manageBottleMode(true, 2));
    } else if (from == kKick) {
        hideKickMode(kBottle);
        startSequence(manageBottleMode(true, -1));
    } else {
        startSequence(manageBottleMode(true, -1));
    }
    if (chairPhysMaterial) chairPhysMaterial->setBounciness(0.3f);
    mode = kBottle;
    attemptsLeft = 2;
}

void main::ShowKickMode() {
    const int from = mode;
    if (!beginModeChange(kKick)) return;
    if (GameObject* boss = childAt(sets.kickGroup, paths::kKickBoss))
        boss->setLocalPosition({0, -1.45f, 0.13f});
    setActive(sets.kickGroup, true);
    if (!understoodKickWarning) setActive(kickWarningScreen, true);
    object().setLocalPosition({-16.1f, 3.5f, -9.7f});
    object().setRotation(engine::eulerToQuat({5, 70, 0}));
    setActive(sets.firstChair, false);
    setActive(sets.currentChair(), false);
    if (from == kBottle) startSequence(manageBottleMode(false, kKick));
    if (from == kBounce) slideBounceGroup(hideBounceGroup());
    if (from == kStairs) slideStair(hideFirstStair());
    tutorialTrigger("kickTap");
    setActive(sets.unlockableChairs, true);
    if (!understoodKickWarning) setActive(kickWarningScreen, true);
    if (chairPhysMaterial) chairPhysMaterial->setBounciness(0.3f);
    mode = kKick;
    attemptsLeft = 4;
    allowModeChange = true;
}

void main::hideKickMode(int newMode) {
    setActive(sets.kickGroup, false);
    setActive(sets.unlockableChairs, false);
    if (!understoodKickWarning) setActive(kickWarningScreen, false);
    if (newMode == kBottle) return;
    if (newMode == kStack) {
        object().setPositionAndRotation({-8.7f, 4.44f, kStackZ}, engine::eulerToQuat({5, 70, 0}));
        setActive(tutorial, true);
        tutorialTrigger("stack");
    }
    showChairOnPivot();
    allowModeChange = true;
}

void main::setKickWarning() {
    understoodKickWarning = true;
    setActive(kickWarningScreen, false);
}

// ------------------------------------------------------------------ the sequences

engine::Sequence main::manageFirstStair(bool sState) {
    GameObject& cam = object();
    if (sState) {
        while (sets.stair && sets.stair->position().z < -1.39f) {
            const float t = stepFactor(world());
            stepZ(sets.stair, 0, 0.09f, -1.38f, t);
            stepCamera(cam, -8.7f, 4.01f, 5, 120, t);
            co_await frameTimer;
        }
        setActive(tutorial, true);
        tutorialTrigger("stairs");
        setActive(sets.firstChair, false);
        allowModeChange = true;
    } else {
        while (cam.position().z > kStackZ) {
            const float t = stepFactor(world());
            stepZ(sets.stair, 0, 0.09f, -6.1f, t);
            stepCamera(cam, -8.7f, -2.18f, 5, 70, t);
            co_await frameTimer;
        }
        setActive(sets.stair, false);
        setActive(tutorial, true);
        tutorialTrigger("stack");
        allowModeChange = true;
    }
}

engine::Sequence main::hideFirstStair() {
    while (sets.stair && sets.stair->position().z > -12.5f) {
        stepZ(sets.stair, 0, 0.09f, -12.51f, stepFactor(world()));
        co_await frameTimer;
    }
    setActive(sets.stair, false);
}

engine::Sequence main::manageBounceGroup(bool sState) {
    GameObject& cam = object();
    if (sState) {
        while (sets.bounceGroup && sets.bounceGroup->position().y < 1.1f) {
            const float t = stepFactor(world());
            stepY(sets.bounceGroup, 0, 1.11f, -1, t);
            stepCamera(cam, -11.88f, 4.01f, 4.958f, 117.61f, t);
            co_await frameTimer;
        }
        setChairDrag(sets.currentChair(), 0.3f);
        setActive(tutorial, true);
        tutorialTrigger("bounce");
        setActive(sets.firstChair, false);
        if (engine::Animator* a = cameraAnimator()) a->setEnabled(true);
        allowModeChange = true;
    } else {
        if (engine::Animator* a = cameraAnimator()) a->setEnabled(false);
        while (cam.position().z > kStackZ) {
            const float t = stepFactor(world());
            stepY(sets.bounceGroup, 0, -2, -1, t);
            stepCamera(cam, -8.7f, -2.18f, 5, 70, t);
            co_await frameTimer;
        }
        setActive(sets.bounceGroup, false);
        setChairDrag(sets.currentChair(), 0);
        setActive(tutorial, true);
        tutorialTrigger("stack");
        allowModeChange = true;
    }
}

engine::Sequence main::hideBounceGroup() {
    if (engine::Animator* a = cameraAnimator()) a->setEnabled(false);
    while (sets.bounceGroup && sets.bounceGroup->position().y > -7) {
        stepY(sets.bounceGroup, 0, -7.01f, -1, stepFactor(world()));
        co_await frameTimer;
    }
    setActive(sets.bounceGroup, false);
    setChairDrag(sets.currentChair(), 0);
}

engine::Sequence main::manageBottleMode(bool sState, int newMode) {
    GameObject& cam = object();
    if (sState) {
        if (newMode == -1 || newMode == 0 || newMode == 1) {
            while (cam.position().z < 3) {
                stepCamera(cam, -8.7f, 3.01f, 5, 120, stepFactor(world()));
                co_await frameTimer;
            }
        } else if (newMode == 2) {
            while (cam.position().z > 3) {
                stepCamera(cam, -8.7f, 2.99f, 5, 120, stepFactor(world()));
                co_await frameTimer;
            }
        }
        setActive(tutorial, true);
        tutorialTrigger("bottle");
        setActive(sets.firstChair, false);
        allowModeChange = true;
        co_return;
    }
    setActive(sets.bottleModeGroup, false);
    if (newMode == kKick) {
        allowModeChange = true;
        co_return;
    }
    showChairOnPivot();
    if (newMode != kStack) {
        // The entering sequence of the new mode moves the camera.
        allowModeChange = true;
        co_return;
    }
    while (cam.position().z > kStackZ) {
        stepCamera(cam, -8.7f, -2.18f, 5, 70, stepFactor(world()));
        co_await frameTimer;
    }
    setActive(tutorial, true);
    tutorialTrigger("stack");
    allowModeChange = true;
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
