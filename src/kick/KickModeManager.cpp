// The kick mode's flow: the taps, the magnitude meter, the sprint, retries and the end of a run.
#include "kick/KickModeManager.h"

#include <algorithm>

#include "economy/FreeCoinsTimer.h"
#include "game/Main.h"
#include "game/SceneEdits.h"
#include "game/ScreenPaths.h"
#include "kick/KickChairs.h"
#include "kick/KickPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/InputSystem.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

using engine::GameObject;
using engine::Vec3;

// Where the camera rig stands when a kick run starts.
const Vec3 kRigStart{0.6431303f, 2.334871f, 2.339241f};

}  // namespace

KickModeManager::KickModeManager() { allowTouch = true; }

// The manager is a component of the main camera's object, so the animator hooks can reach it from
// the world alone. Null when there is no main camera or it carries no manager.
KickModeManager* KickModeManager::find(const engine::World& world) {
    GameObject* cam = engine::findMainCamera(world);
    return cam ? cam->getComponent<KickModeManager>() : nullptr;
}

void KickModeManager::describe(engine::Fields& f) {
    f.add("actionID", actionID);
    f.add("kickChairDetected", kickChairDetected);
    f.add("allowTouch", allowTouch);
    f.add("magnitude", magnitude);
    f.add("chairMagnitude", chairMagnitude);
    f.add("angle", angle);
    f.add("waitForce", waitForce);
    f.add("lastChairPos", lastChairPos);
    f.addObject("kickChair", kickChair);
    f.addObject("currentPlatform", currentPlatform);
    f.addObject("nextPlatform", nextPlatform);
    f.addObject("bridgePlatform", bridgePlatform);
    f.addObjectGetter("boss", [this] { return boss(); });
    f.addObject("arrow", arrow);
    // The argument tells the chair's meter (true) from the boss's (false); a start without a bool
    // counts as the chair's.
    f.sequence("kickPause", [this](const engine::SequenceArg& a) {
        const bool* isChair = std::get_if<bool>(&a);
        return kickPause(isChair ? *isChair : true);
    });
    f.sequence("throwChair", [this](const engine::SequenceArg&) { return throwChair(); });
    f.sequence("bossJump", [this](const engine::SequenceArg&) { return bossJump(); });
    f.sequence("pauseSprint", [this](const engine::SequenceArg&) { return pauseSprint(); });
    f.sequence("moveBridge", [this](const engine::SequenceArg&) { return moveBridge(); });
}

// ------------------------------------------------------------------ the course's objects

GameObject* KickModeManager::bossParent() const { return childAt(kickGroup, paths::kBossParent); }
GameObject* KickModeManager::boss() const { return childAt(kickGroup, paths::kBoss); }
engine::Animator* KickModeManager::bossAnimator() const { return animatorOf(boss()); }
GameObject* KickModeManager::cameraParent() const {
    return cameraTransform ? cameraTransform->parent() : nullptr;
}
GameObject* KickModeManager::liveArrow() const { return childAt(arrow, paths::kLiveArrow); }
GameObject* KickModeManager::markerArrow() const { return childAt(arrow, paths::kMarkerArrow); }

// A bar's child index is the magnitude it stands for. Null when the bars can't be found or i is
// outside them.
GameObject* KickModeManager::liveBar(int i) const {
    GameObject* bars = childAt(arrow, paths::kLiveBars);
    return bars && i >= 0 && std::size_t(i) < bars->childCount() ? bars->child(std::size_t(i))
                                                                 : nullptr;
}

GameObject* KickModeManager::markerBar(int i) const {
    GameObject* bars = childAt(arrow, paths::kMarkerBars);
    return bars && i >= 0 && std::size_t(i) < bars->childCount() ? bars->child(std::size_t(i))
                                                                 : nullptr;
}

void KickModeManager::setArrowSpeed(float speed) {
    if (auto* a = animatorOf(arrow)) a->setSpeed(speed);
}

void KickModeManager::pauseCameraEffect(bool pause) {
    GameObject* effect = childAt(cameraTransform, paths::kCameraEffect);
    auto* ps = effect ? effect->getComponent<engine::ParticleSystem>() : nullptr;
    if (!ps) return;
    if (pause)
        ps->pause();
    else
        ps->play();
}

void KickModeManager::playKickChairTrail() {
    if (!mainRef || !inputControlRef || !kickChair) return;
    if (mainRef->userSharedGame && inputControlRef->chairModel == 0)
        if (auto* ps = kickChair->getComponent<engine::ParticleSystem>()) ps->play();
}

// Aiming resumes: the marker keeps the last attempt's direction and magnitude.
void KickModeManager::reopenAiming() {
    if (GameObject* marker = markerArrow()) {
        if (GameObject* live = liveArrow()) marker->setRotation(live->rotation());
        // Capped because a tap right after bar 22 lights leaves the meter's count at 23, one past
        // the last bar it drives.
        setActive(markerBar(std::min(chairMagnitude, 22)), true);
        marker->setActive(true);
    }
    allowTouch = true;
    setActive(arrow, true);
    setArrowSpeed(1);
}

// ------------------------------------------------------------------ steps

void KickModeManager::start() {
    actionID = -1;
    cameraTransform = &object();
    if (!mainRef) mainRef = main::find(world());
    // Stays disabled, and so deaf to taps, until KickMode::press enables it for a run; restartMode
    // disables it again.
    setEnabled(false);
}

// Moves the run on by one tap, depending on actionID: -1 shows the arrow, 0 fixes the aim and
// starts the kick, 1 fixes the chair's power and 2 the boss's. Only a first touch that has just
// begun counts, so a finger held down can't take two steps. From 0 on, a tap also clears
// allowTouch, which keeps further taps out until a later step, such as kickPause opening its
// meter, sets it again.
void KickModeManager::update() {
    auto* input = world().service<engine::InputSystem>();
    if (!input || input->touchCount() == 0) return;
    if (input->touch(0).phase != engine::TouchPhase::Began) return;
    if (!allowTouch) return;
    switch (actionID) {
        case -1:
            if (inputControlRef) setActive(inputControlRef->tutorial, false);
            setActive(arrow, true);
            setActive(childAt(kickGroup, paths::kFirstNextPlatform), true);
            actionID = 0;
            break;
        case 0:
            allowTouch = false;
            // The arrow is halted at the tap, and kickPause reads its pitch only after a timer, so
            // the angle is still the one the player chose.
            setArrowSpeed(0);
            if (mainRef) mainRef->playSound(2);
            if (auto* a = bossAnimator()) a->setTrigger("kick");
            actionID = 1;
            startSequence("kickPause", true);
            break;
        case 1:
            allowTouch = false;
            // The running kickPause sees the cleared flag, closes the meter and starts throwChair.
            // From here actionID 2 also tells KickMode::retry that the chair's half is being
            // played.
            waitForce = false;
            actionID = 2;
            break;
        case 2:
            allowTouch = false;
            waitForce = false;
            actionID = 3;
            break;
        default:
            break;
    }
}

// ------------------------------------------------------------------ start and restart

void KickModeManager::startKickMode() {
    InputControl& in = *inputControlRef;
    if (GameObject* water = childAt(currentPlatform, paths::kStartWater))
        if (auto* sensor = water->getComponent<engine::Behaviour>()) sensor->setEnabled(false);
    setActive(in.unlockableChairs, false);
    // KickMode::press drops the kick chair when the carousel has moved to another model, so one
    // still held here is the right one and only needs showing.
    if (!kickChair)
        loadChair();
    else
        kickChair->setActive(true);
    // Hidden until the run's first tap, which shows it again in update.
    setActive(childAt(in.kickGroup, paths::kFirstNextPlatform), false);
    // The kick mode's camera poses are given in the rig's frame at its start pose: the first
    // run starts from there, as every run after a restart does.
    if (GameObject* rig = cameraParent())
        rig->setPositionAndRotation(kRigStart, engine::eulerToQuat({0, 16, 0}));
    if (mainRef && mainRef->coinsTimerRef) mainRef->coinsTimerRef->object().setActive(false);
    if (in.chairModel == 0 && mainRef && mainRef->userSharedGame && kickChair) {
        auto* ps = kickChair->getComponent<engine::ParticleSystem>();
        if (ps) ps->play();
        if (in.chairTransform != kickChair) {
            in.chairTransform = kickChair;
            in.chairParticle = ps;
        }
    }
}

void KickModeManager::loadChair() {
    InputControl& in = *inputControlRef;
    const int model = in.chairModel;
    // Kept as the chair's rest rotation: restartMode, tryAgain and pauseSprint all turn the chair
    // back to it.
    lastChairRot = engine::eulerToQuat({kKickChairPitch, kickChairYaw(model), 0});
    GameObject* prefab = model >= 0 && std::size_t(model) < in.chairPrefabs.size()
                             ? in.chairPrefabs[std::size_t(model)]
                             : nullptr;
    if (!prefab) return;  // a scene without that chair is a fault of the scene
    kickChair = &world().instantiate(*prefab, {0, 0.75f, 0.7f}, lastChairRot);
    if (model == 0) kickChair->setLocalScale({1.7f, 1.7f, 1.7f});
    setActive(kickGroup, true);
    kickChair->setParent(kickGroup, true);
    if (GameObject* b = boss()) lastBossPos = b->position();
}

void KickModeManager::restartMode() {
    // Puts back what a run moves, then disables the manager until the next press. The rig's yaw of
    // 0 holds only until then, since startKickMode turns it to 16 degrees.
    if (GameObject* rig = cameraParent())
        rig->setPositionAndRotation(kRigStart, engine::eulerToQuat({0, 0, 0}));
    if (cameraTransform) {
        cameraTransform->setLocalPosition({-16.1f, 3.5f, -9.7f});
        cameraTransform->setLocalEulerAngles({5, 70, 0});
    }
    if (GameObject* bp = bossParent()) {
        bp->setLocalPosition({0, 1.4f, 0});
        bp->setLocalEulerAngles({0, 0, 0});
        // Showing it again starts the boss's animation from its entry state.
        bp->setActive(false);
        bp->setActive(true);
    }
    if (bridgePlatform) bridgePlatform->setPosition({0, 0, 30});
    if (GameObject* p4 = childAt(kickGroup, paths::kSecondPlatform)) p4->setPosition({0, 0, 30});
    currentPlatform = initialPlatform;
    nextPlatform = childAt(kickGroup, paths::kFirstNextPlatform);
    if (nextPlatform) {
        const Vec3 p = nextPlatform->localPosition();
        nextPlatform->setLocalPosition({0, p.y, -9});
    }
    if (kickChair) {
        kickChair->setPositionAndRotation({0, 0.75f, 0.7f}, lastChairRot);
        // A chair that ended the run in flight must not come back falling.
        if (auto* rb = bodyOf(kickChair)) rb->setKinematic(true);
        kickChair->setActive(false);
    }
    setActive(markerArrow(), false);
    if (arrow) {
        // pauseSprint moves the arrow to the boss and raises both sets of bars to 1.7. Here the
        // arrow returns to the chair's aim, and the bars below to 0.72.
        arrow->setLocalPosition({0, 0.79f, -2.75f});
        arrow->setLocalScale({1, 1, 1});
    }
    if (GameObject* bars = childAt(arrow, paths::kLiveBars)) bars->setLocalPosition({0, 0.72f, 0});
    if (GameObject* bars = childAt(arrow, paths::kMarkerBars))
        bars->setLocalPosition({0, 0.72f, 0});
    setArrowSpeed(1);
    setActive(coinParent, false);
    actionID = -1;
    kickChairDetected = false;
    if (inputControlRef) {
        setActive(inputControlRef->unlockableChairs, true);
        setActive(inputControlRef->tutorial, true);
        inputControlRef->touchAllowed = true;
    }
    if (mainRef && mainRef->coinsTimerRef) mainRef->coinsTimerRef->object().setActive(true);
    allowTouch = true;
    setEnabled(false);
}

// ------------------------------------------------------------------ the magnitude meter

engine::Sequence KickModeManager::kickPause(bool isChair) {
    // Runs the power meter for the chair (true) or the boss (false), then starts that one's
    // flight. For the chair it first lets the boss's kick play for kickPauseTimer, freezes it and
    // opens the wait itself; for the boss, pauseSprint has done so already. Only the chair's pass
    // reads the angle.
    if (isChair) {
        co_await kickPauseTimer;
        if (auto* a = bossAnimator()) a->setSpeed(0);
        pauseCameraEffect(true);
        waitForce = true;
        startSequence(cameraWaitForce(bossKickPosition), "cameraWaitForce");
        if (GameObject* live = liveArrow()) angle = live->eulerAngles().x;
        kickChairDetected = false;
    }
    // At this point magnitude still holds the power chosen last. The loops below overwrite it, and
    // the marker bar that shows it must be hidden at the end.
    const int oldMagnitude = magnitude;
    for (int i = 2; i <= 22; ++i) setActive(liveBar(i), false);
    allowTouch = true;
    // A tap only clears `waitForce`; the meter takes one more step before it notices, so a
    // tap after bar m lit fixes m + 1, and one after bar m went out fixes m - 1.
    bool left = false;
    while (waitForce && !left) {
        // Bars light from 2 up to 22 and go out again from 22 down, over and over until a tap.
        // Since the count steps on before the tap is noticed, a tap after bar 22 lights ends with
        // 23 and one after bar 2 goes out ends with 1.
        for (magnitude = 2; magnitude <= 22; ++magnitude) {
            setActive(liveBar(magnitude), true);
            if (!waitForce) {
                left = true;
                break;
            }
            co_await arrowForceTimer;
        }
        // Catches a tap made in the wait after bar 22 lit, when the loop has run out without
        // setting left. Otherwise the way down would start and replace 23 with 22.
        if (left || !waitForce) break;
        for (magnitude = 22; magnitude >= 2; --magnitude) {
            setActive(liveBar(magnitude), false);
            if (!waitForce) {
                left = true;
                break;
            }
            co_await arrowForceTimer;
        }
    }
    pauseCameraEffect(false);
    setActive(arrow, false);
    setActive(markerBar(std::min(oldMagnitude, 22)), false);
    if (auto* a = bossAnimator()) a->setSpeed(1);
    startSequence(isChair ? "throwChair" : "bossJump");
}

// ------------------------------------------------------------------ the sprint

void KickModeManager::setSprint() {
    // Saves the poses from which the boss's half starts, for tryAgain(false) to return to. Turning
    // sprint on also leads, through the PauseSprint hook, to pauseSprint and so to the boss's
    // meter.
    if (GameObject* bp = bossParent()) lastBossParentPos = bp->position();
    if (GameObject* b = boss()) lastBossPos = b->position();
    if (GameObject* rig = cameraParent()) {
        lastCameraParentPos = rig->position();
        lastCameraParentRot = rig->rotation();
    }
    if (cameraTransform) {
        lastCameraPos = cameraTransform->position();
        lastCameraRot = cameraTransform->rotation();
    }
    if (mainRef) mainRef->playSound(2);
    if (auto* a = bossAnimator()) a->setBool("sprint", true);
    setActive(markerArrow(), false);
}

void KickModeManager::callPauseSprint() { startSequence(pauseSprint(), "pauseSprint"); }

engine::Sequence KickModeManager::pauseSprint() {
    co_await sprintTimer_;
    if (auto* a = bossAnimator()) {
        a->setSpeed(0);
        a->setBool("sprint", false);
    }
    GameObject* b = boss();
    if (arrow && b) {
        const Vec3 at = b->position();
        arrow->setPosition({0, at.y + 1.25f, at.z});
    }
    if (GameObject* bars = childAt(arrow, paths::kLiveBars)) bars->setLocalPosition({0, 1.7f, 0});
    if (GameObject* bars = childAt(arrow, paths::kMarkerBars)) bars->setLocalPosition({0, 1.7f, 0});
    setActive(arrow, true);
    // Must be set before kickPause starts: called with false, that sequence doesn't set it, and
    // its meter would end at once.
    waitForce = true;
    if (GameObject* bp = bossParent(); bp && bp->position().z > 3.0f)
        startSequence(cameraWaitForce(bossJumpPosition), "cameraWaitForce");
    startSequence("kickPause", false);
    pauseCameraEffect(true);
    // Holds the chair where it is, so that physics can't move it while the boss's power is being
    // chosen.
    if (auto* rb = bodyOf(kickChair)) rb->setKinematic(true);
    const int model = inputControlRef ? inputControlRef->chairModel : 0;
    if (kickChair && nextPlatform) {
        // Chairs 0, 22 and 24 keep their own height and x. The others are centred at x 0 and set
        // 0.1 above the platform's position, so a platform at height 2 gives 2.1. Their z stays as
        // it was.
        if (model >= 1 && model != 22 && model != 24) {
            const Vec3 p = kickChair->position();
            kickChair->setPosition({0, nextPlatform->position().y + 0.1f, p.z});
        }
        kickChair->setRotation(lastChairRot);
    }
    if (coinParent && kickChair && nextPlatform) {
        coinParent->setPosition(
            {0, nextPlatform->position().y + 1.5f, kickChair->position().z - 0.3f});
        coinParent->setActive(true);
    }
}

// ------------------------------------------------------------------ retries and the end

void KickModeManager::tryAgain(bool isChair) {
    // Takes one attempt off and sets up the failed half again: the chair's aim for true, the
    // boss's jump for false. Needs mainRef to be set.
    main& m = *mainRef;
    missPlainSince = -1;
    // The controller's own count: the same attempts as every mode's, and the same cue.
    if (m.decrementAttemptsLeft() <= 0) {
        // The kick row of the game-over routine: the offer first, from a score of 3, with the
        // share panel left as it is.
        m.runGameOver();
        // Returns before actionID changes, because KickMode::retry reads it after extra attempts:
        // 2 means the chair's half failed, 3 the boss's. Were it already 0, a failed chair would
        // be retried as the boss.
        return;
    }
    if (isChair) {
        actionID = 0;
        if (kickChair) {
            auto* rb = bodyOf(kickChair);
            if (rb) rb->setKinematic(true);
            kickChair->setActive(false);
            kickChair->setPositionAndRotation(lastChairPos, lastChairRot);
            if (rb) {
                // Clears what is left of the failed throw, so that the next one doesn't start with
                // its speed or spin.
                rb->setVelocity(Vec3(0.0f));
                rb->setAngularVelocity(Vec3(0.0f));
            }
        }
        kickChairDetected = false;
        stopSequence("bossJump");
        if (GameObject* bp = bossParent(); bp && bp->position().z > 3.0f)
            if (GameObject* rig = cameraParent()) rig->setRotation(engine::eulerToQuat({0, 16, 0}));
        // While the boss still plays its kick, aiming comes back when that ends.
        if (auto* a = bossAnimator(); a && a->currentStateName() == "idle") reopenAiming();
        setActive(kickChair, true);
        playKickChairTrail();
    } else {
        actionID = 2;
        if (GameObject* bp = bossParent())
            bp->setPositionAndRotation(lastBossParentPos, engine::eulerToQuat({0, 0, 0}));
        if (GameObject* b = boss())
            b->setPositionAndRotation(lastBossPos, engine::eulerToQuat({0, 180, 0}));
        // The rig goes before the camera. The camera is its child, so moving the rig afterwards
        // would carry the camera away from its saved world pose.
        if (GameObject* rig = cameraParent())
            rig->setPositionAndRotation(lastCameraParentPos, lastCameraParentRot);
        if (cameraTransform) cameraTransform->setPositionAndRotation(lastCameraPos, lastCameraRot);
        // Entering the sprint again runs the PauseSprint hook, and pauseSprint then reopens the
        // boss's meter.
        if (auto* a = bossAnimator()) a->setBool("sprint", true);
        if (GameObject* marker = markerArrow()) {
            if (GameObject* live = liveArrow()) marker->setRotation(live->rotation());
            // The marker shows magnitude here, the power the boss just failed with, where
            // reopenAiming shows chairMagnitude.
            setActive(markerBar(std::min(magnitude, 22)), true);
            marker->setActive(true);
        }
    }
}

void KickModeManager::incrementScore() {
    if (mainRef) mainRef->incrementCurrentScore();
}

}  // namespace tumbleseat
