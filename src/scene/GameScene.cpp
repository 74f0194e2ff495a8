#include "scene/GameScene.h"

#include <memory>

#include "game/Main.h"
#include "platform/core/World.h"
#include "play/InputControl.h"
#include "scene/screens/Screens.h"
#include "scene/sets/Sets.h"
#include "services/LinkSettings.h"

namespace tumbleseat {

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
    buildCarousel(w, input);

    // What the mode switch moves of the chair play; each mode's set wires its own group.
    m.sets.chair = &input.chair;
    m.sets.pivot = input.pivot;
    m.sets.firstChair = input.firstChair;
    m.sets.unlockableChairs = input.unlockableChairs;
}

}  // namespace tumbleseat
