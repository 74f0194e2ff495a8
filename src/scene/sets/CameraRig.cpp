/*
 * Builds the camera rig as a small tree: a parent that carries the animation, the main camera
 * under it, and a particle effect and the music under the camera. The controller, the kick manager
 * and the ads manager are components of the camera object itself. The returned CameraRig passes on
 * pointers to them, and several other set builders take the controller or the kick manager as an
 * argument.
 */
#include "game/Main.h"
#include "kick/KickModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleSystem.h"
#include "scene/Animations.h"
#include "scene/SceneAssets.h"
#include "scene/Shapes.h"
#include "scene/Tuning.h"
#include "scene/sets/Sets.h"
#include "services/AdsManager.h"

namespace tumbleseat {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
}  // namespace

CameraRig buildCamera(World& w, const SceneAssets& assets) {
    CameraRig made;
    GameObject& rig = w.createObject("CameraRig");
    // The rig's animation is the bounce mode's camera move; entering bounce turns it on.
    rig.addComponent<engine::Animator>(animations::cameraRig()).setEnabled(false);
    GameObject& cam = w.createObject("Main Camera", &rig);
    cam.setTag("MainCamera");
    // The rotation is worked out from the same point the camera is placed at, so after a change of
    // kCameraPosition it still faces kCameraLookAt.
    cam.setPositionAndRotation(tuning::kCameraPosition,
                               lookRotation(tuning::kCameraPosition, tuning::kCameraLookAt));
    auto& lens = cam.addComponent<engine::Camera>();
    lens.fieldOfView = 60.0f;
    // Taller phones than 9:16 see as much of the swing and the stack from side to side.
    lens.narrowestAspect = 9.0f / 16.0f;
    made.camera = &cam;
    made.controller = &cam.addComponent<main>();
    made.kick = &cam.addComponent<KickModeManager>();
    made.ads = &cam.addComponent<AdsManager>();
    made.controller->adverts = made.ads;
    cam.addComponent<engine::AudioSource>();

    GameObject& effect = w.createObject("CameraEffect", &cam);
    auto& confetti = effect.addComponent<engine::ParticleSystem>();
    // At 30 particles a second, each living 1.2 seconds, about 36 are in the air at once.
    confetti.rateOverTime = 30;
    confetti.startLifetime = 1.2f;

    GameObject& music = w.createObject("Music", &cam);
    auto& source = music.addComponent<engine::AudioSource>();
    source.clip = assets.music;
    source.loop = true;
    source.volume = 0.5f;
    source.playOnAwake = true;
    return made;
}

}  // namespace tumbleseat
