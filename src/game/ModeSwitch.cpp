// The mode buttons of the menu, the camera moves and set slides between modes, the kick
// warning and the promoted-game screen.
#include <algorithm>
#include <cmath>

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

// Where the camera's z ends: stack's viewpoint, and stairs' and bounce's, both raised.
constexpr float kRaisedViewZ = 4.01f;
// Entering stairs or bounce leaves the camera at most this far from its viewpoint.
constexpr float kViewpointReach = 0.05f;

bool nearViewpoint(const GameObject& cam, float z) {
    return std::abs(cam.position().z - z) <= kViewpointReach;
}

// A viewpoint reached by a move that stops once the camera's z crosses `stop`; the move steps
// toward a target just past `stop`, on the far side from where the camera starts.
struct Viewpoint {
    float stop, fromBelow, fromAbove;
};
constexpr Viewpoint kStackView{-2.17f, -2.16f, -2.18f};
constexpr Viewpoint kBottleView{3, 3.01f, 2.99f};

// A switch that takes over a slide finds the camera short of the viewpoint or past it; either
// way the move ends there.
class CameraApproach {
public:
    CameraApproach(const GameObject& cam, const Viewpoint& v)
        : view_(v), fromAbove_(cam.position().z > v.stop) {}
    bool arrived(const GameObject& cam) const {
        const float z = cam.position().z;
        return fromAbove_ ? z <= view_.stop : z >= view_.stop;
    }
    float target() const { return fromAbove_ ? view_.fromAbove : view_.fromBelow; }

private:
    Viewpoint view_;
    bool fromAbove_;
};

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

// Entering stairs or bounce ends once both the set and the camera are in place: a switch that
// takes over a set mid-slide can find the set nearly in and the camera still far away.
engine::Sequence main::manageFirstStair(bool sState) {
    GameObject& cam = object();
    if (sState) {
        while ((sets.stair && sets.stair->position().z < -1.39f) ||
               !nearViewpoint(cam, kRaisedViewZ)) {
            const float t = stepFactor(world());
            stepZ(sets.stair, 0, 0.09f, -1.38f, t);
            stepCamera(cam, -8.7f, kRaisedViewZ, 5, 120, t);
            co_await frameTimer;
        }
        setActive(tutorial, true);
        tutorialTrigger("stairs");
        setActive(sets.firstChair, false);
        allowModeChange = true;
    } else {
        const CameraApproach toStack(cam, kStackView);
        while (!toStack.arrived(cam)) {
            const float t = stepFactor(world());
            stepZ(sets.stair, 0, 0.09f, -6.1f, t);
            stepCamera(cam, -8.7f, toStack.target(), 5, 70, t);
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
        while ((sets.bounceGroup && sets.bounceGroup->position().y < 1.1f) ||
               !nearViewpoint(cam, kRaisedViewZ)) {
            const float t = stepFactor(world());
            stepY(sets.bounceGroup, 0, 1.11f, -1, t);
            stepCamera(cam, -11.88f, kRaisedViewZ, 4.958f, 117.61f, t);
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
        const CameraApproach toStack(cam, kStackView);
        while (!toStack.arrived(cam)) {
            const float t = stepFactor(world());
            stepY(sets.bounceGroup, 0, -2, -1, t);
            stepCamera(cam, -8.7f, toStack.target(), 5, 70, t);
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
        // Coming from stack or kick the camera is below the viewpoint, from stairs or bounce
        // beyond it; after a switch that took over a slide, it is wherever that slide left it.
        if (newMode >= -1 && newMode <= 2) {
            const CameraApproach toBottle(cam, kBottleView);
            while (!toBottle.arrived(cam)) {
                stepCamera(cam, -8.7f, toBottle.target(), 5, 120, stepFactor(world()));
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
    const CameraApproach toStack(cam, kStackView);
    while (!toStack.arrived(cam)) {
        stepCamera(cam, -8.7f, toStack.target(), 5, 70, stepFactor(world()));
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
