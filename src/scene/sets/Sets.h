#pragma once
// One builder per play set. Each makes its objects at the child positions the game addresses,
// wires them to the classes that play them, installs its mode's rules in the controller's mode
// table, and returns what it made.
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace tumbleseat {

class AdsManager;
class GateSensor;
class InputControl;
class KickModeManager;
class main;
struct SceneAssets;

/// The camera rig, the main camera and what sits on it.
struct CameraRig {
    engine::GameObject* camera = nullptr;
    main* controller = nullptr;
    KickModeManager* kick = nullptr;
    AdsManager* ads = nullptr;
};
CameraRig buildCamera(engine::World& w, const SceneAssets& assets);

/// Water, the island under the swing and the stack, far islands, the pivot's post.
void buildSurroundings(engine::World& w);

/// The swing and the stack: the flicked chair on the pivot, the bottom chair, the stack's
/// holder, its plinth, the chair template, the arm. Installs the stack mode.
struct StackSet {
    engine::GameObject* chair = nullptr;
    engine::GameObject* chairTemplate = nullptr;
    engine::GameObject* bottomChair = nullptr;
    engine::GameObject* pivot = nullptr;
    engine::GameObject* chairsGroup = nullptr;
    engine::GameObject* boxBase = nullptr;
};
StackSet buildStackSet(engine::World& w, InputControl& input, main& m);

/// The stairs and bounce modes play on the swing of the stack set.
void buildStairsSet(engine::World& w, InputControl& input, main& m);
void buildBounceSet(engine::World& w, InputControl& input, main& m);

/// The bottle mode's group (hidden until the mode is chosen) and its controller.
GateSensor& buildBottleSet(engine::World& w, InputControl& input, main& m,
                           const SceneAssets& assets);

/// The kick mode, played by the manager on the camera.
void buildKickSet(engine::World& w, InputControl& input, main& m, KickModeManager& kick);

/// The menu's chair carousel (a slot a chair, with the box over it while locked, and the "coming
/// soon" slot) and its touch
/// area on the carousel's layer; the kick manager takes the chair the carousel shows.
engine::GameObject& buildCarousel(engine::World& w, InputControl& input, main& m,
                                  KickModeManager& kick);

}  // namespace tumbleseat
