#include "play/InputControl.h"

#include <cmath>

#include "economy/FreeCoinsTimer.h"
#include "effects/ChairTrail.h"
#include "game/Main.h"
#include "kick/KickModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/PhysicsSystem.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/Tintable.h"
#include "platform/services/AdsSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "play/ChairContact.h"
#include "services/AdsManager.h"

namespace tumbleseat {

namespace {

engine::RigidBody* bodyOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::RigidBody>() : nullptr;
}

void setKinematic(engine::GameObject* o, bool on) {
    if (auto* rb = bodyOf(o)) rb->setKinematic(on);
}

void stopBody(engine::GameObject* o) {
    if (auto* rb = bodyOf(o)) {
        rb->setVelocity(engine::Vec3(0.0f));
        rb->setAngularVelocity(engine::Vec3(0.0f));
    }
}

void setActive(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

float InputControl::stackImpulse(float upForce, int score) {
    return upForce * 140.0f * (1.0f - std::exp(-(float(score) + 1.0f) / 125.0f));
}

float InputControl::angularDragStep(int s) {
    if (s >= 70) return 0.00001f;
    if (s >= 60) return 0.0001f;
    if (s >= 50) return 0.00003f;
    if (s >= 40) return 0.00075f;
    if (s >= 1) return 0.0004f;
    return 0.0f;
}

void InputControl::describe(engine::Fields& f) {
    f.add("pivotAngVelocity", pivotAngVelocity);
    f.add("xTarget", xTarget);
    f.add("chairContact", chairContact);
    f.add("playing", playing);
    f.add("chairBoxTap", chairBoxTap);
    f.add("upForce", upForce);
    f.add("angularDrag", angularDrag);
    f.add("timeOut", timeOut);
    f.add("stackChairColorCounter", stackChairColorCounter);
    f.add("touchAllowed", touchAllowed);
    f.add("chairModel", chairModel);
    f.add("firstChairPosition", firstChairPosition);
    f.add("projectileChairPosition", projectileChairPosition);
    f.sequence("moveUnlockableChairs",
               [this](const engine::SequenceArg&) { return moveUnlockableChairs(); });
}

// ------------------------------------------------------------------ start-up

void InputControl::start() {
    if (engine::GameObject* cam = engine::findMainCamera(world())) {
        mainRef = cam->getComponent<main>();
        kickModeRef = cam->getComponent<KickModeManager>();
    }
    if (auto* rb = bodyOf(pivot)) rb->setMaxAngularVelocity(100);
    if (auto* rb = bodyOf(chair)) rb->setMaxAngularVelocity(100);
    stackChairColorCounter = mainRef ? mainRef->getUnlockedChairColor() : 0;
    xTarget = 0;
    pivotAngVelocity = 4.5f;
    upForce = 0.195f;
    angularDrag = 0;
    chairContact = false;
    playing = false;
    touchAllowed = true;
    chairBoxTap = false;
    if (lowerChair) {
        firstChairPosition = lowerChair->position();
        firstChairRotation = lowerChair->rotation();
    }
    if (chairTransform) {
        projectileChairPosition = chairTransform->position();
        projectileChairRotation = chairTransform->rotation();
    }
    timeOut = 2;
    cameraAdjustX = 0.113f;
    cameraAdjustY = 0.0756f;
    cameraAdjustZ = 0.0433f;
    // The colour channels are written as 255, not 1: a renderer clamps them to white.
    if (engine::GameObject* hint = tutorial ? tutorial->find("1/0") : nullptr)
        for (auto& c : hint->components())
            if (auto* t = dynamic_cast<engine::Tintable*>(c.get())) {
                t->setTint({255, 255, 255, 0.5f});
                break;
            }
    chairModel = mainRef ? mainRef->lastUnlockedChair : 0;
    xTarget = float(chairModel) * -3.0f;
    if (unlockableChairs) {
        engine::Vec3 p = unlockableChairs->position();
        p.x = xTarget;
        unlockableChairs->setPosition(p);
        for (int i = 1; i <= chairModel && i < int(unlockableChairs->childCount()); ++i) {
            engine::GameObject* slot = unlockableChairs->child(std::size_t(i));
            setActive(slot->find("1"), false);
            setActive(slot->find("0"), true);
        }
    }
    chairParticle = chair ? chair->getComponent<engine::ParticleSystem>() : nullptr;
}

void InputControl::update() {
    auto* input = world().service<engine::InputSystem>();
    if (!input || !input->keyDown(engine::Key::Back)) return;
    auto* ads = world().service<engine::AdsSdk>();
    if (ads && ads->onBackPressed()) return;
    if (mainRef) mainRef->goBack();
}

// ------------------------------------------------------------------ the press

bool InputControl::onPointerDown(const engine::PointerEvent& e) {
    if (!mainRef) return true;
    auto* input = world().service<engine::InputSystem>();
    engine::Vec2 at = e.position;
    if (input && input->touchCount() > 0) at = input->touch(0).position;

    std::size_t hits = 0;
    engine::GameObject* camObject = engine::findMainCamera(world());
    auto* cam = camObject ? camObject->getComponent<engine::Camera>() : nullptr;
    auto* physics = world().service<engine::PhysicsSystem>();
    if (cam && physics) {
        const engine::Ray ray = cam->screenPointToRay(at, engine::uiDisplay(world()));
        hits = physics->raycastAll(ray.origin, ray.direction, 100.0f, 1u << kCarouselLayer).size();
    }
    if (hits == 1) {
        chairBoxTap = true;
        unlockableChairsDrag = 0;
        stopSequence("moveUnlockableChairs");
    } else if (hits == 2) {
        mainRef->buyChair();
        unlockChairNow();
    } else if (touchAllowed) {
        playPress();
    }
    return true;
}

void InputControl::playPress() {
    main& m = *mainRef;
    setActive(m.mainMenu, false);
    if (m.coinsTimerRef) m.coinsTimerRef->object().setActive(false);
    switch (m.mode) {
        case kStack:
        case kStairs:
        case kBounce:
            setActive(tutorial, false);
            setKinematic(chair, false);
            setKinematic(pivot, false);
            startSequence(rotatePivot(), "rotatePivot");
            if (m.userSharedGame) {
                if (chairTransform != chair) {
                    chairTransform = chair;
                    chairParticle = chair ? chair->getComponent<engine::ParticleSystem>() : nullptr;
                }
                if (auto* ps = chair ? chair->getComponent<engine::ParticleSystem>() : nullptr)
                    ps->play();
            }
            break;
        case kBottle:
            // The bottle mode's throw arrives with the bottle mode.
            setActive(tutorial, false);
            break;
        case kKick: {
            const float m3 = float(m.lastUnlockedChair) * -3.0f;
            auto dropKickChair = [&] {
                if (kickModeRef && kickModeRef->kickChair) {
                    world().destroy(*kickModeRef->kickChair);
                    kickModeRef->kickChair = nullptr;
                }
            };
            if (xTarget < m3) {
                xTarget = m3;
                if (unlockableChairs) {
                    engine::Vec3 p = unlockableChairs->position();
                    p.x = m3;
                    unlockableChairs->setPosition(p);
                }
                if (m.lastUnlockedChair != chairModel) {
                    chairModel = m.lastUnlockedChair;
                    dropKickChair();
                }
            } else if (xTarget != float(chairModel) * -3.0f) {
                if (unlockableChairs) {
                    engine::Vec3 p = unlockableChairs->position();
                    p.x = xTarget;
                    unlockableChairs->setPosition(p);
                }
                chairModel = int(xTarget / -3.0f);
                dropKickChair();
            }
            if (kickModeRef) {
                kickModeRef->setEnabled(true);
                kickModeRef->startKickMode();
            }
            if (tutorial)
                if (auto* a = tutorial->getComponent<engine::Animator>())
                    a->setTrigger("kickTutorial");
            break;
        }
        default:
            break;
    }
    if (m.state == kIdle) {
        m.state = kInRun;
        if (m.scoreText) m.scoreText->object().setActive(true);
        setActive(m.restartSceneButton, true);
    }
    playing = true;
}

engine::Sequence InputControl::rotatePivot() {
    while (touchAllowed) {
        if (auto* rb = bodyOf(pivot)) rb->setAngularVelocity({pivotAngVelocity, 0, 0});
        co_await frameTimer_;
    }
}

bool InputControl::onPointerDrag(const engine::PointerEvent&) {
    // Dragging the chair carousel arrives with the carousel.
    return true;
}

bool InputControl::onPointerUp(const engine::PointerEvent&) {
    if (chairBoxTap) {
        chairBoxTap = false;
        xTarget = 1;
        startSequence("moveUnlockableChairs");
        return true;
    }
    if (!playing || !mainRef) return true;
    touchAllowed = false;
    playing = false;
    switch (mainRef->mode) {
        case kStack:
            releaseChair();
            if (auto* rb = bodyOf(chair))
                rb->addForce({0, stackImpulse(upForce, mainRef->getCurrentScore()), 0},
                             engine::ForceMode::Impulse);
            startSequence(createChair(), "createChair");
            break;
        default:
            // The other modes' judgements arrive with their modes.
            break;
    }
    return true;
}

void InputControl::releaseChair() {
    if (!pivot) return;
    if (auto* joint = pivot->getComponent<engine::FixedJoint>()) joint->setConnectedBody(nullptr);
    setKinematic(pivot, true);
}

// ------------------------------------------------------------------ the stack

engine::Sequence InputControl::createChair() {
    if (pivot) pivot->setPosition({0, 2.5f, 0});
    const engine::WaitSeconds limit(timeOut);
    co_await limit;
    setKinematic(chair, true);
    if (chairContact) {
        if (engine::GameObject* trigger = chair->find("0/0"))
            if (auto* cc = trigger->getComponent<ChairContact>()) world().destroy(*cc);
        if (auto* trail = chair->getComponent<ChairTrail>()) world().destroy(*trail);
        if (auto* ps = chair->getComponent<engine::ParticleSystem>()) world().destroy(*ps);
        lowerChair = chairTransform;

        chair =
            &world().instantiate(*chairPrefab, projectileChairPosition, projectileChairRotation);
        chairTransform = chair;
        if (auto* rb = bodyOf(chair)) rb->setMaxAngularVelocity(100);
        chairParticle = chair->getComponent<engine::ParticleSystem>();

        if (stackChairColorCounter == -1) stackChairColorCounter = mainRef->getUnlockedChairColor();
        engine::Color colour(1.0f);
        if (chairColorsGroup && stackChairColorCounter >= 0 &&
            std::size_t(stackChairColorCounter) < chairColorsGroup->childCount())
            if (auto* swatch = chairColorsGroup->child(std::size_t(stackChairColorCounter))
                                   ->getComponent<engine::ImageWidget>())
                colour = swatch->color;
        if (auto* r = chair->getComponent<engine::MeshRenderer>()) r->material().color = colour;
        --stackChairColorCounter;
        if (chairParticle) chairParticle->startColor = colour;

        if (auto* joint = pivot->getComponent<engine::FixedJoint>())
            joint->setConnectedBody(bodyOf(chair));
        if (engine::GameObject* trigger = chair->find("0/0"))
            if (auto* cc = trigger->getComponent<ChairContact>()) cc->inputControlRef = this;

        const int s = mainRef->getCurrentScore();
        angularDrag += float(s) * angularDragStep(s);
        if (auto* rb = bodyOf(chair)) rb->setAngularDrag(angularDrag);
        chairContact = false;
        engine::GameObject& cam = mainRef->object();
        cam.setPosition(cam.position() +
                        engine::Vec3(-cameraAdjustX, cameraAdjustY, -cameraAdjustZ));
        timeOut += 0.025f;
        mainRef->resetAttemptsLeft();
        touchAllowed = true;
    } else {
        if (auto* ps = chair->getComponent<engine::ParticleSystem>()) ps->stop();
        if (mainRef->decrementAttemptsLeft() <= 0)
            runStackGameOver();
        else
            tryStackAgain();
    }
}

void InputControl::setChairContact() {
    chairContact = true;
    mainRef->incrementCurrentScore();
    const int s = mainRef->getCurrentScore();
    if (s >= 2) {
        if (auto* rb = bodyOf(lowerChair)) world().destroy(*rb);
        if (engine::GameObject* sensor = lowerChair->find("0")) world().destroy(*sensor);
    } else {
        setKinematic(lowerChair, true);
        setActive(lowerChair->find("0"), false);
        lowerChair->setPositionAndRotation(firstChairPosition, firstChairRotation);
        setActive(boxBase, true);
    }
    const engine::Vec3 below = lowerChair->position();
    chairTransform->setPositionAndRotation({0, below.y + 0.2f, below.z}, firstChairRotation);
    setKinematic(chairTransform, true);
    if (chairsGroup && chairsGroup->childCount() > 0)
        chairTransform->setParent(chairsGroup->child(0));
    if (boxBase) {
        const engine::Vec3 sc = boxBase->localScale();
        boxBase->setLocalScale({37, 28, sc.z + 10});
    }
}

void InputControl::tryStackAgain() {
    chair->setPositionAndRotation(projectileChairPosition, projectileChairRotation);
    if (auto* joint = pivot->getComponent<engine::FixedJoint>())
        joint->setConnectedBody(bodyOf(chair));
    if (mainRef->getCurrentScore() == 0) {
        lowerChair->setPositionAndRotation(firstChairPosition, firstChairRotation);
        stopBody(lowerChair);
    }
    touchAllowed = true;
}

void InputControl::runStackGameOver() {
    main& m = *mainRef;
    const int cur = m.getCurrentScore();
    const int best = m.getBestScore();
    engine::GameObject* ratePrompt = m.gameOverScreen ? m.gameOverScreen->find("3") : nullptr;
    if (cur > best && best > 0) {
        if (bestScoreText)
            bestScoreText->text = "New Best Score!\nPrevious Best: " + std::to_string(best);
        if (m.isRated() == 0) setActive(ratePrompt, cur >= 5);
    } else {
        if (bestScoreText) bestScoreText->text = "Best: " + std::to_string(best);
        setActive(ratePrompt, false);
    }
    showWatchAdButton(3);
    m.showGameOver();
    m.updateBestScore();
    m.ReportScore();
    m.Save();
    m.state = kGameOver;
}

void InputControl::showWatchAdButton(int minScore) {
    main& m = *mainRef;
    auto* ads = m.object().getComponent<AdsManager>();
    if (m.getCurrentScore() > minScore && ads && ads->isVideoReady() && !m.earnedExtraAttempts) {
        setActive(m.gameOverScreen ? m.gameOverScreen->find("1") : nullptr, false);
        setActive(m.gameOverScreen ? m.gameOverScreen->find("4") : nullptr, true);
    }
}

void InputControl::resetChairs() {
    main& m = *mainRef;
    if (m.mode == kStairs && stairsGroup) {
        if (stairsGroup->childCount() > 1) world().destroy(*stairsGroup->child(1));
        world().createObject("Stairs", stairsGroup);
        if (pivot) pivot->setPosition({0, 2.5f, 0});
        stair = stairsGroup->childCount() > 0 ? stairsGroup->child(0) : nullptr;
    }
    if (m.mode == kStack) {
        upForce = 0.195f;
        angularDrag = 0;
        timeOut = 2;
        if (auto* rb = bodyOf(chair)) rb->setAngularDrag(0);
        stackChairColorCounter = m.getUnlockedChairColor();
        setActive(firstChair->find("0"), true);
        lowerChair = firstChair;
        lowerChair->setPositionAndRotation(firstChairPosition, firstChairRotation);
        stopBody(lowerChair);
        setActive(boxBase, false);
        if (boxBase) boxBase->setLocalScale({37, 28, 32});
        if (chairsGroup) {
            if (chairsGroup->childCount() > 0) world().destroy(*chairsGroup->child(0));
            world().createObject("Stack", chairsGroup);
        }
    }
    chair->setPositionAndRotation(projectileChairPosition, projectileChairRotation);
    if (auto* joint = pivot->getComponent<engine::FixedJoint>())
        joint->setConnectedBody(bodyOf(chair));
    stopBody(chair);
    setKinematic(chair, false);
    touchAllowed = true;
}

// ------------------------------------------------------------------ the carousel

engine::Sequence InputControl::moveUnlockableChairs() {
    // The carousel's drag and snap arrive with the carousel.
    co_return;
}

void InputControl::unlockChairNow() {}

}  // namespace tumbleseat
