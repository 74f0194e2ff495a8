/*
 * Puts the game scene together by calling the builders in order of need and then joining their
 * results. The camera comes first because it yields the controller, the interface next because it
 * yields the chair input; the sets and the carousel take both. The colour offers and the mode
 * switch are wired after that, from what the fields then hold.
 */
#include "scene/GameScene.h"

#include <memory>

#include "bottle/BottlePaths.h"
#include "bottle/GateSensor.h"
#include "economy/UnlockablesManager.h"
#include "game/Main.h"
#include "game/ScreenPaths.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "play/ChairPaths.h"
#include "play/InputControl.h"
#include "scene/look/Feel.h"
#include "scene/screens/Screens.h"
#include "scene/sets/Sets.h"
#include "services/LinkSettings.h"

namespace tumbleseat {

namespace {

// The menu's colour offers paint the chairs of the floors above them.
void wireChairColours(engine::World&, InputControl& input, main& m) {
    auto* offers = m.mainMenu->find(paths::kUnlockButton)->getComponent<UnlockablesManager>();
    if (!offers) return;
    // These getters capture input by reference and read it at each call, so they follow a change
    // of chair; input must outlive their use.
    offers->targets.chair = [&input] { return input.chairTransform; };
    offers->targets.rewardChair = [&input] { return input.chair; };
    offers->targets.chairModel = [&input] { return input.chairModel; };
    if (input.unlockableChairs && input.unlockableChairs->childCount() > 0)
        offers->targets.firstSlotModel =
            input.unlockableChairs->child(0)->find(paths::kCarouselModel);
    if (m.gateSensorRef && m.gateSensorRef->dabbingChair)
        offers->targets.dabbingChairModel =
            m.gateSensorRef->dabbingChair->object().find(paths::kDabbingFigure);
}

}  // namespace

void buildGameScene(engine::World& w, const SceneAssets& assets) {
    const CameraRig rig = buildCamera(w, assets);
    main& m = *rig.controller;
    m.sounds = assets.sounds;
    m.soundOn = true;
    m.gameStartTime = 0;
    m.promotedGame2 = "promotedGame2";
    m.chairPhysMaterial = std::make_shared<engine::PhysicsMaterial>();
    m.links = defaultOutwardLinks();

    buildSurroundings(w);
    InputControl& input = buildInterface(w, m, assets);
    buildStackSet(w, input, m);
    buildStairsSet(w, input, m);
    buildBounceSet(w, input, m);
    buildBottleSet(w, input, m, assets);
    buildKickSet(w, input, m, *rig.kick);
    buildCarousel(w, input, m, *rig.kick);
    wireChairColours(w, input, m);
    buildFeel(w, input, m);

    // What the mode switch moves of the chair play; each mode's set wires its own group.
    m.sets.chair = &input.chair;
    // The chair went in by address and follows later changes; these are copied once, so they are
    // set after the builders have run.
    m.sets.pivot = input.pivot;
    m.sets.firstChair = input.firstChair;
    m.sets.unlockableChairs = input.unlockableChairs;
}

}  // namespace tumbleseat
