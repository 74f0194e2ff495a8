#include "scene/GameScene.h"

#include "bottle/GateSensor.h"
#include "economy/FreeCoinsTimer.h"
#include "economy/UnlockablesManager.h"
#include "effects/SwingArm.h"
#include "game/Main.h"
#include "kick/KickModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "play/ChairContact.h"
#include "play/InputControl.h"
#include "scene/Animations.h"
#include "scene/ChairBuilder.h"
#include "scene/Palette.h"
#include "scene/Tuning.h"
#include "scene/UiKit.h"
#include "scene/look/Look.h"
#include "services/AdsManager.h"

namespace tumbleseat {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
using ui::at;
using ui::fill;

engine::Quat lookRotation(const Vec3& from, const Vec3& to) {
    return glm::quatLookAtLH(glm::normalize(to - from), Vec3(0, 1, 0));
}

GameObject& solidBlock(World& w, const char* name, const Vec3& centre, const Vec3& size,
                       Color colour, GameObject* parent = nullptr) {
    GameObject& o = w.createObject(name, parent);
    o.setPosition(centre);
    o.setLocalScale(size);
    o.addComponent<engine::MeshRenderer>(engine::MeshKind::RoundedBox, look::terrain(name, colour));
    o.addComponent<engine::Collider>(engine::Collider::box(Vec3(1.0f)));
    return o;
}

// The pieces of the scene that the controller and the chair input are wired to.
struct Wiring {
    main* controller = nullptr;
    InputControl* input = nullptr;
};

// ------------------------------------------------------------------ the world

void buildSurroundings(World& w) {
    GameObject& water = w.createObject("Water");
    water.setPosition({0, -0.6f, 0});
    water.setLocalScale({30, 1, 30});
    water.addComponent<engine::MeshRenderer>(
        engine::MeshKind::Grid,
        engine::makeMaterial("Water", colours::kWater, engine::Surface::Water));

    // One floating island under the swing and the stack.
    solidBlock(w, "Island", {0, -0.35f, 1.4f}, {2.6f, 0.7f, 5.6f}, colours::kGrass);
    GameObject& grass = w.createObject("Grass");
    grass.setPosition({0, 0.0f, 1.4f});
    grass.setLocalScale({2.62f, 0.02f, 5.62f});
    grass.addComponent<engine::MeshRenderer>(engine::MeshKind::RoundedBox,
                                             engine::makeMaterial("Grass", colours::kGrass));

    // Far islands, so the water is not empty.
    const struct {
        Vec3 centre, size;
    } far[] = {{{14, -0.3f, -6}, {3, 0.6f, 4}},
               {{18, -0.2f, 5}, {4, 0.8f, 3}},
               {{24, 0.0f, -1}, {5, 1.0f, 5}}};
    for (const auto& f : far) {
        GameObject& isle = w.createObject("FarIsland");
        isle.setPosition(f.centre);
        isle.setLocalScale(f.size);
        isle.addComponent<engine::MeshRenderer>(engine::MeshKind::RoundedBox,
                                                look::terrain("FarIsland", colours::kGrass));
    }

    // A post that carries the pivot, set back so that the swing passes in front of it.
    GameObject& post = w.createObject("PivotPost");
    post.setPosition({0.45f, 1.25f, 0});
    post.setLocalScale({0.12f, 1.25f, 0.12f});
    post.addComponent<engine::MeshRenderer>(engine::MeshKind::Cylinder,
                                            look::metal("Post", colours::kPivot));
    look::buildDressing(w);
}

void buildStackSet(World& w, InputControl& input, const engine::PhysicsMaterialRef& chairMaterial) {
    ChairSpec bottomSpec;
    bottomSpec.withContactTrigger = false;
    bottomSpec.colour = chairPalette()[0];
    bottomSpec.material = chairMaterial;
    GameObject& bottom = buildChair(w, "BottomChair", bottomSpec);
    bottom.setPositionAndRotation(tuning::kBottomChairPosition,
                                  engine::eulerToQuat(tuning::kBottomChairEuler));
    bottom.getComponent<engine::RigidBody>()->setKinematic(false);

    ChairSpec flickSpec;
    flickSpec.colour = chairPalette()[0];
    flickSpec.material = chairMaterial;
    GameObject& chair = buildChair(w, "Chair", flickSpec);
    chair.setPositionAndRotation(tuning::kLaunchPosition,
                                 engine::eulerToQuat(tuning::kLaunchEuler));
    chair.find("0/0")->getComponent<ChairContact>()->inputControlRef = &input;

    ChairSpec templateSpec;
    templateSpec.asTemplate = true;
    templateSpec.material = chairMaterial;
    GameObject& chairTemplate = buildChair(w, "ChairTemplate", templateSpec);

    GameObject& pivot = w.createObject("Pivot");
    pivot.setPosition(tuning::kPivotPosition);
    pivot.addComponent<engine::MeshRenderer>(look::pivotParts(),
                                             look::metal("Pivot", colours::kPivotHub));
    auto& pivotBody = pivot.addComponent<engine::RigidBody>(tuning::kPivotMass);
    pivotBody.setKinematic(true);
    pivotBody.setUseGravity(false);
    engine::AxisFreeze freeze;
    freeze.position = glm::bvec3(true);
    pivotBody.setConstraints(freeze);
    pivot.addComponent<engine::FixedJoint>(chair.getComponent<engine::RigidBody>());

    GameObject& chairs = w.createObject("ChairsGroup");
    w.createObject("Stack", &chairs);

    // A plinth that rises behind the stack as it grows (modelled in centimetres, standing on
    // its local z axis).
    GameObject& boxBase = w.createObject("BoxBase");
    boxBase.setPositionAndRotation(tuning::kBottomChairPosition + Vec3(0.55f, 0, 0.0f),
                                   engine::eulerToQuat({-90, 0, 0}));
    boxBase.setLocalScale({37, 28, 32});
    boxBase.addComponent<engine::MeshRenderer>(look::pedestalParts(), look::pedestalMaterial());
    boxBase.setActive(false);

    GameObject& arm = w.createObject("SwingArm");
    GameObject& rod = w.createObject("Rod", &arm);
    rod.addComponent<engine::MeshRenderer>(engine::MeshKind::Cylinder,
                                           look::metal("Rod", colours::kPivot));
    auto& swing = arm.addComponent<SwingArm>();
    swing.input = &input;
    swing.rod = &rod;

    input.chair = &chair;
    input.chairTransform = &chair;
    input.chairPrefab = &chairTemplate;
    input.firstChair = &bottom;
    input.lowerChair = &bottom;
    input.chairsGroup = &chairs;
    input.boxBase = &boxBase;
    input.pivot = &pivot;
}

void buildCarousel(World& w, InputControl& input) {
    // The carousel slides along x (slot i centred at x = -3 i); its chairs arrive with the
    // carousel itself. Its touch area is an object of its own, so that the carousel's children
    // stay its slots: a band low in the view, square to the camera, on the carousel's layer.
    GameObject& carousel = w.createObject("UnlockableChairs");
    carousel.setPosition({0.0f, 0.64f, -0.47f});
    input.unlockableChairs = &carousel;
    GameObject& area = w.createObject("CarouselTouchArea");
    area.setPositionAndRotation({-4.86f, 0.64f, -0.47f}, engine::eulerToQuat({0, 159, 0}));
    area.setLayer(InputControl::kCarouselLayer);
    area.addComponent<engine::Collider>(engine::Collider::box({0.2f, 0.3f, 3.5f}));
}

GameObject& buildCamera(World& w, const SceneAssets& assets, Wiring& wiring) {
    GameObject& rig = w.createObject("CameraRig");
    GameObject& cam = w.createObject("Main Camera", &rig);
    cam.setTag("MainCamera");
    cam.setPositionAndRotation(tuning::kCameraPosition,
                               lookRotation(tuning::kCameraPosition, tuning::kCameraLookAt));
    cam.addComponent<engine::Camera>().fieldOfView = 60.0f;
    wiring.controller = &cam.addComponent<main>();
    cam.addComponent<KickModeManager>();
    cam.addComponent<AdsManager>();
    cam.addComponent<engine::AudioSource>();

    GameObject& effect = w.createObject("CameraEffect", &cam);
    auto& confetti = effect.addComponent<engine::ParticleSystem>();
    confetti.rateOverTime = 30;
    confetti.startLifetime = 1.2f;

    GameObject& music = w.createObject("Music", &cam);
    auto& source = music.addComponent<engine::AudioSource>();
    source.clip = assets.music;
    source.loop = true;
    source.volume = 0.5f;
    source.playOnAwake = true;
    return cam;
}

// ------------------------------------------------------------------ the interface

// The free-coins widget: its animation on the group, the countdown on the button.
void buildFreeCoins(World& w, GameObject& menu, main& m) {
    GameObject& widget = ui::group(w, menu, "FreeCoins", at(0.14f, 0.60f, 220, 220));
    widget.addComponent<engine::Animator>(animations::freeCoins()).setEnabled(false);
    GameObject& button = ui::button(w, widget, "Button", fill(), colours::kCoin, "", {});
    button.getComponent<engine::ImageWidget>()->cornerRadius = 220 * 0.3f;  // as round as the rest
    ui::label(w, button, "Label", at(0.5f, 0.68f, 220, 80), "+5", 64);
    engine::Text& time = ui::label(w, button, "Time", at(0.5f, 0.25f, 220, 60), "03:00:00", 36);
    auto& timer = button.addComponent<FreeCoinsTimer>();
    timer.remainingTime = &time;
    auto& b = *button.getComponent<engine::Button>();
    b.interactable = false;
    b.addOnClick([&timer] { timer.giveUserFreeCoins(); });
    m.coinsTimerRef = &timer;
}

GameObject& buildMainMenu(World& w, GameObject& canvas, main& m) {
    GameObject& menu = ui::group(w, canvas, "MainMenu", fill());
    ui::label(w, menu, "Title", at(0.5f, 0.86f, 1000, 200), "Tumbleseat", 130);
    ui::label(w, menu, "Hint", at(0.5f, 0.78f, 1000, 90), "Hold to swing, let go to throw", 48);
    buildFreeCoins(w, menu, m);

    // Badges and marks come first among their button's children: the code finds them there.
    GameObject& promoted = ui::button(w, menu, "PromotedGame", at(0.86f, 0.60f, 170, 170),
                                      colours::kButtonAlt, "", {});
    promoted.getComponent<engine::Button>()->interactable = false;
    GameObject& badge =
        ui::panel(w, promoted, "Badge", at(0.9f, 0.9f, 70, 70), {0.95f, 0.25f, 0.3f, 1}, 35);
    ui::label(w, badge, "Count", fill(), "2", 40);
    ui::caption(w, promoted, "New", 40);

    ui::button(w, menu, "Leaderboards", at(0.14f, 0.16f, 170, 170), colours::kButtonAlt, "Top", {},
               44)
        .getComponent<engine::Button>()
        ->interactable = false;
    GameObject& unlock =
        ui::button(w, menu, "Unlock", at(0.5f, 0.16f, 300, 170), colours::kButton, "", {});
    unlock.addComponent<UnlockablesManager>();
    ui::panel(w, unlock, "NewBadge", at(0.92f, 0.9f, 60, 60), {0.95f, 0.25f, 0.3f, 1}, 30);
    ui::caption(w, unlock, "Chairs", 52);
    ui::button(w, menu, "Rate", at(0.86f, 0.30f, 170, 120), colours::kButtonAlt, "Rate", {}, 40)
        .getComponent<engine::Button>()
        ->interactable = false;
    ui::button(w, menu, "Share", at(0.14f, 0.30f, 170, 120), colours::kButtonAlt, "Share", {}, 40)
        .getComponent<engine::Button>()
        ->interactable = false;

    GameObject& modes = ui::group(w, menu, "Modes", at(0.5f, 0.045f, 1000, 110));
    ui::label(w, modes, "Label", at(0.5f, 1.6f, 600, 60), "Modes", 36);
    const char* names[] = {"Stack", "Stairs", "Bounce", "Bottle", "Kick"};
    for (int i = 0; i < 5; ++i) {
        GameObject& b =
            ui::button(w, modes, names[i], at(0.1f + 0.2f * float(i), 0.5f, 180, 100),
                       i == 0 ? colours::kButton : colours::kButtonAlt, names[i], {}, 34);
        // Switching modes arrives with the other modes; until then only stack plays.
        b.getComponent<engine::Button>()->interactable = i == 0;
    }

    GameObject& sound = ui::button(w, menu, "Sound", at(0.86f, 0.16f, 170, 170),
                                   colours::kButtonAlt, "", [&m] { m.soundOnOff(); });
    GameObject& mark =
        ui::panel(w, sound, "SoundOff", at(0.5f, 0.5f, 150, 14), {0.95f, 0.25f, 0.3f, 1}, 7);
    mark.setActive(false);
    ui::caption(w, sound, "Sound", 40);
    return menu;
}

GameObject& buildGameOver(World& w, GameObject& canvas, main& m, InputControl& input) {
    GameObject& screen =
        ui::panel(w, canvas, "GameOverScreen", fill(), {0.10f, 0.12f, 0.20f, 0.35f});
    GameObject& card = ui::panel(w, screen, "Card", at(0.5f, 0.66f, 900, 520), colours::kPanel, 60);
    ui::label(w, card, "Title", at(0.5f, 0.78f, 800, 130), "Game Over", 100);
    input.bestScoreText = &ui::label(w, card, "Best", at(0.5f, 0.36f, 840, 220), "Best: 0", 60);

    GameObject& share =
        ui::panel(w, screen, "SharePanel", at(0.5f, 0.40f, 378, 300), colours::kPanel, 40);
    ui::label(w, share, "Label", at(0.5f, 0.85f, 360, 70), "Share", 48);
    GameObject& thumb = ui::group(w, share, "Thumbnail", at(0.5f, 0.45f, 200, 160));
    m.thumbnailRawImage = &thumb.addComponent<engine::RawImage>();
    ui::label(w, share, "Hint", at(0.5f, 0.08f, 360, 50), "Share for chair trails!", 30);

    ui::button(
        w, screen, "Retry", at(0.5f, 0.22f, 520, 170), colours::kButton, "Play Again",
        [&m] { m.restartGame(); }, 64);
    GameObject& rate = ui::button(w, screen, "RatePrompt", at(0.5f, 0.10f, 620, 110),
                                  colours::kButtonAlt, "Enjoying it? Rate us!", {}, 40);
    rate.setActive(false);
    GameObject& extra = ui::button(w, screen, "ExtraAttempts", at(0.5f, 0.40f, 520, 150),
                                   {0.3f, 0.8f, 0.45f, 1}, "Watch a video: more tries", {}, 40);
    extra.setActive(false);
    screen.setActive(false);
    return screen;
}

GameObject& buildExitPrompt(World& w, GameObject& canvas, main& m) {
    // Full-screen, so that a press beside the buttons does not start a throw behind it.
    GameObject& prompt = ui::panel(w, canvas, "ExitPrompt", fill(), {0.10f, 0.12f, 0.20f, 0.78f});
    ui::label(w, prompt, "Label", at(0.5f, 0.58f, 900, 180), "Exit?", 110);
    ui::button(
        w, prompt, "Yes", at(0.3f, 0.44f, 300, 150), colours::kButton, "Yes", [&m] { m.goBack(); },
        60);
    ui::button(
        w, prompt, "No", at(0.7f, 0.44f, 300, 150), colours::kButtonAlt, "No",
        [&m] { m.hideGoBackScreen(); }, 60);
    prompt.setActive(false);
    return prompt;
}

GameObject& buildTutorial(World& w, GameObject& canvas) {
    GameObject& tutorial = ui::group(w, canvas, "Tutorial", at(0.5f, 0.42f, 400, 400));
    ui::label(w, tutorial, "Label", at(0.5f, -0.05f, 800, 70), "Hold", 56);
    GameObject& finger = ui::group(w, tutorial, "Finger", at(0.5f, 0.55f, 160, 160));
    ui::panel(w, finger, "Tip", fill(), Color(1, 1, 1, 0.5f), 80)
        .getComponent<engine::ImageWidget>()
        ->raycastTarget = false;
    ui::panel(w, finger, "Ring", fill(-30), Color(1, 1, 1, 0), 110)
        .getComponent<engine::ImageWidget>()
        ->raycastTarget = false;
    tutorial.addComponent<engine::Animator>(animations::tutorial());
    return tutorial;
}

GameObject& buildColourSwatches(World& w, GameObject& canvas) {
    GameObject& swatches = ui::group(w, canvas, "ChairColors", at(0.5f, 0.5f, 1000, 100));
    const auto& palette = chairPalette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        GameObject& s = ui::panel(w, swatches, ("Colour" + std::to_string(i)).c_str(),
                                  at(float(i) / 40.0f, 0.5f, 24, 24), palette[i], 12);
        s.getComponent<engine::ImageWidget>()->raycastTarget = false;
    }
    // The swatches are shown on the unlock screen; here they only hold the colours.
    swatches.setActive(false);
    return swatches;
}

GameObject& buildCoinIndicator(World& w, GameObject& canvas) {
    GameObject& indicator = ui::group(w, canvas, "CoinsIndicator", at(0.13f, 0.955f, 240, 100));
    ui::panel(w, indicator, "Icon", at(0.2f, 0.5f, 80, 80), colours::kCoin, 40);
    ui::label(w, indicator, "Count", at(0.66f, 0.5f, 150, 90), "0", 64).alignment =
        engine::HorizontalAlignment::Left;
    auto& hop = indicator.addComponent<engine::Animator>(animations::coinIndicator());
    hop.setEnabled(false);
    return indicator;
}

void buildInterface(World& w, Wiring& wiring) {
    main& m = *wiring.controller;
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::Widget>().stretchToParent();

    // The play area lies under every other widget, so a press that hits nothing else throws.
    GameObject& playArea = ui::panel(w, canvas, "PlayArea", fill(), Color(0, 0, 0, 0));
    InputControl& input = playArea.addComponent<InputControl>();
    input.audioSource = &playArea.addComponent<engine::AudioSource>();
    wiring.input = &input;
    m.inputControlRef = &input;

    input.tutorial = &buildTutorial(w, canvas);
    m.mainMenu = &buildMainMenu(w, canvas, m);
    m.scoreText = &ui::label(w, canvas, "Score", at(0.5f, 0.90f, 600, 220), "0", 180);
    m.scoreText->object().setActive(false);
    m.restartSceneButton = &ui::button(
        w, canvas, "RestartButton", at(0.9f, 0.955f, 150, 110), colours::kButtonAlt, "Menu",
        [&m] { m.restartScene(); }, 36);
    m.restartSceneButton->setActive(false);
    m.coinsIndicator = &buildCoinIndicator(w, canvas);
    m.gameOverScreen = &buildGameOver(w, canvas, m, input);
    m.goBackScreen = &buildExitPrompt(w, canvas, m);

    GameObject& promoted = ui::panel(w, canvas, "PromotedGameScreen", fill(), colours::kPanel);
    ui::label(w, promoted, "Title", at(0.5f, 0.8f, 900, 120), "Our next game", 70);
    ui::group(w, promoted, "Video", at(0.5f, 0.5f, 800, 450))
        .addComponent<engine::VideoPlayer>()
        .clip = "promotedGame1";
    promoted.setActive(false);
    m.newGameScreen = &promoted;
    GameObject& kickWarning = ui::panel(w, canvas, "KickWarning", fill(), colours::kPanel);
    kickWarning.setActive(false);
    m.kickWarningScreen = &kickWarning;
    GameObject& unlockScreen = ui::panel(w, canvas, "UnlockScreen", fill(), colours::kPanel);
    unlockScreen.setActive(false);
    m.unlockScreen = &unlockScreen;
    input.chairColorsGroup = &buildColourSwatches(w, canvas);
}

}  // namespace

void buildGameScene(World& w, const SceneAssets& assets) {
    Wiring wiring;
    buildCamera(w, assets, wiring);
    buildSurroundings(w);
    buildInterface(w, wiring);
    main& m = *wiring.controller;
    InputControl& input = *wiring.input;
    m.chairPhysMaterial = std::make_shared<engine::PhysicsMaterial>();
    buildStackSet(w, input, m.chairPhysMaterial);
    buildCarousel(w, input);

    m.sounds = assets.sounds;
    m.soundOn = true;
    m.gameStartTime = 0;
    m.promotedGame2 = "promotedGame2";

    GameObject& bottleMode = w.createObject("BottleMode");
    m.gateSensorRef = &bottleMode.addComponent<GateSensor>();
    bottleMode.setActive(false);
}

}  // namespace tumbleseat
