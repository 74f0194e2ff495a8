// The game scene against what the code addresses in it: every child path the controller and
// the chair input reach, with the component the code expects there, and the few facts about
// the scene the rules rely on (the chair sensors, the tutorial's triggers, the forty colours,
// the carousel's layer).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "GameFixture.h"
#include "economy/UnlockablesManager.h"
#include "game/ScreenPaths.h"
#include "kick/KickModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/Tintable.h"
#include "platform/graphics/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "play/ChairContact.h"
#include "play/ChairPaths.h"
#include "services/AdsManager.h"

namespace tumbleseat {
namespace {

using engine::GameObject;
using testing::GameFixture;

template <class T>
bool has(const GameObject& o) {
    return o.getComponent<T>() != nullptr;
}
bool anyWidget(const GameObject& o) { return has<engine::Widget>(o); }
bool tintable(const GameObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<engine::Tintable*>(c.get())) return true;
    return false;
}

struct Address {
    const char* what;
    std::function<GameObject*(main&)> base;
    std::string path;
    std::function<bool(const GameObject&)> holds;
    const char* expected;
};

GameObject* gameOver(main& m) { return m.gameOverScreen; }
GameObject* menu(main& m) { return m.mainMenu; }
GameObject* exitPrompt(main& m) { return m.goBackScreen; }
GameObject* promoted(main& m) { return m.newGameScreen; }
GameObject* coins(main& m) { return m.coinsIndicator; }
GameObject* camera(main& m) { return &m.object(); }
GameObject* bottleGroup(main& m) { return m.sets.bottleModeGroup; }
GameObject* kickGroup(main& m) { return m.sets.kickGroup; }
GameObject* stairsGroup(main& m) { return m.inputControlRef->stairsGroup; }
bool anyObject(const GameObject&) { return true; }

// The badge and the sound-off mark are plain images; a button's caption (a text) in their
// place is the fault these rows catch.
bool plainImage(const GameObject& o) {
    return has<engine::ImageWidget>(o) && !has<engine::Text>(o);
}

const Address kAddresses[] = {
    {"share panel", gameOver, paths::kSharePanel, anyWidget, "a widget"},
    {"share label", gameOver, paths::kShareLabel, has<engine::Text>, "a Text"},
    {"share thumbnail", gameOver, paths::kShareThumbnail, has<engine::RawImage>, "a RawImage"},
    {"share hint", gameOver, paths::kShareHint, anyWidget, "a widget"},
    {"retry button", gameOver, paths::kRetryButton, has<engine::Button>, "a Button"},
    {"rate prompt", gameOver, paths::kRatePrompt, has<engine::Button>, "a Button"},
    {"extra-attempts button", gameOver, paths::kExtraAttemptsButton, has<engine::Button>,
     "a Button"},
    {"promoted-game button", menu, paths::kPromotedGameButton, has<engine::Button>, "a Button"},
    {"unlock-screen button", menu, paths::kUnlockButton, has<UnlockablesManager>,
     "an UnlockablesManager"},
    {"stack mode button", menu, std::string(paths::kModeButtons) + "/1", has<engine::Button>,
     "a Button"},
    {"stairs mode button", menu, std::string(paths::kModeButtons) + "/2", has<engine::Button>,
     "a Button"},
    {"bounce mode button", menu, std::string(paths::kModeButtons) + "/3", has<engine::Button>,
     "a Button"},
    {"bottle mode button", menu, std::string(paths::kModeButtons) + "/4", has<engine::Button>,
     "a Button"},
    {"kick mode button", menu, std::string(paths::kModeButtons) + "/5", has<engine::Button>,
     "a Button"},
    {"sound button", menu, paths::kSoundButton, has<engine::Button>, "a Button"},
    {"exit prompt label", exitPrompt, paths::kExitLabel, has<engine::Text>, "a Text"},
    {"promoted-game video", promoted, paths::kPromotedVideo, has<engine::VideoPlayer>,
     "a VideoPlayer"},
    {"coin count", coins, paths::kCoinCount, has<engine::Text>, "a Text"},
    {"camera effect", camera, paths::kCameraEffect, has<engine::ParticleSystem>,
     "a ParticleSystem"},
    {"music source", camera, paths::kMusicSource, has<engine::AudioSource>, "an AudioSource"},
};

// What the mode switch places and tints.
const Address kSwitchedSets[] = {
    {"stack button face", menu, std::string(paths::kModeButtons) + "/1/" + paths::kModeButtonTint,
     plainImage, "an image"},
    {"kick button face", menu, std::string(paths::kModeButtons) + "/5/" + paths::kModeButtonTint,
     plainImage, "an image"},
    {"bottle button platform", bottleGroup, paths::kBottleButtonPlatform, anyObject, "an object"},
    {"bottle", bottleGroup, paths::kBottle, anyObject, "an object"},
    {"boss", kickGroup, paths::kKickBoss, anyObject, "an object"},
    {"first stair", stairsGroup, paths::kFirstStair, has<engine::Collider>, "a Collider"},
    {"stair container", stairsGroup, paths::kStairContainer, anyObject, "an object"},
};

// The menu's badges and the sound-off mark: the scene's buttons take their caption as child 0,
// which pushes these to child 1.
const Address kMenuMarks[] = {
    {"promoted-game badge", menu, paths::kPromotedGameBadge, plainImage, "an image, not a caption"},
    {"promoted-game badge text", menu, paths::kPromotedGameBadgeText, has<engine::Text>, "a Text"},
    {"unlock-screen new badge", menu, paths::kUnlockBadge, plainImage, "an image, not a caption"},
    {"sound-off mark", menu, paths::kSoundOffMark, plainImage, "an image, not a caption"},
};

void PrintTo(const Address& a, std::ostream* os) { *os << a.what << " at " << a.path; }

std::string rowName(const ::testing::TestParamInfo<Address>& info) {
    std::string name;
    for (char c : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class SceneAddress : public ::testing::TestWithParam<Address> {};

TEST_P(SceneAddress, ExistsWithWhatTheCodeUsesThere) {
    GameFixture g;
    const Address& a = GetParam();
    GameObject* base = a.base(g.game());
    ASSERT_NE(base, nullptr) << a.what << ": no base object";
    GameObject* o = base->find(a.path);
    ASSERT_NE(o, nullptr) << a.what << ": nothing at " << base->name() << "/" << a.path;
    EXPECT_TRUE(a.holds(*o)) << a.what << " (" << o->path() << ") should be " << a.expected;
}

INSTANTIATE_TEST_SUITE_P(Paths, SceneAddress, ::testing::ValuesIn(kAddresses), rowName);
INSTANTIATE_TEST_SUITE_P(MenuMarks, SceneAddress, ::testing::ValuesIn(kMenuMarks), rowName);
INSTANTIATE_TEST_SUITE_P(SwitchedSets, SceneAddress, ::testing::ValuesIn(kSwitchedSets), rowName);

class Scene : public ::testing::Test {
protected:
    GameFixture g;
    main& m = g.game();
    InputControl& in = g.input();
};

TEST_F(Scene, TheMainCameraCarriesTheControllersAndSitsInItsRig) {
    GameObject& cam = m.object();
    EXPECT_EQ(cam.tag(), "MainCamera");
    EXPECT_TRUE(has<KickModeManager>(cam));
    EXPECT_TRUE(has<AdsManager>(cam));
    EXPECT_TRUE(has<engine::AudioSource>(cam));
    ASSERT_NE(cam.parent(), nullptr);
    EXPECT_EQ(cam.parent()->name(), "CameraRig");
}

TEST_F(Scene, StackChairsHaveTheirSensorAndContactTrigger) {
    for (GameObject* chair : {in.chair, in.chairPrefab}) {
        SCOPED_TRACE(chair->name());
        GameObject* sensor = chair->find(paths::kChairSensor);
        ASSERT_NE(sensor, nullptr);
        EXPECT_EQ(sensor->name(), "Sensor");
        ASSERT_NE(sensor->getComponent<engine::Collider>(), nullptr);
        EXPECT_TRUE(sensor->getComponent<engine::Collider>()->isTrigger());
        GameObject* trigger = chair->find(paths::kChairContactTrigger);
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(has<ChairContact>(*trigger));
        ASSERT_NE(trigger->getComponent<engine::Collider>(), nullptr);
        EXPECT_TRUE(trigger->getComponent<engine::Collider>()->isTrigger());
    }
    EXPECT_EQ(
        in.chair->find(paths::kChairContactTrigger)->getComponent<ChairContact>()->inputControlRef,
        &in);
    // The bottom chair is landed on, never thrown: a sensor and no trigger of its own.
    ASSERT_NE(in.firstChair->find(paths::kChairSensor), nullptr);
    EXPECT_EQ(in.firstChair->find(paths::kChairSensor)->name(), "Sensor");
    EXPECT_EQ(in.firstChair->getComponentInChildren<ChairContact>(), nullptr);
}

TEST_F(Scene, TheStackHolderStartsWithAnEmptyContainer) {
    ASSERT_EQ(in.chairsGroup->childCount(), 1u);
    EXPECT_EQ(in.chairsGroup->find(paths::kStackContainer)->childCount(), 0u);
    EXPECT_FALSE(in.boxBase->activeSelf());
    EXPECT_EQ(in.boxBase->localScale(), engine::Vec3(37, 28, 32));
}

TEST_F(Scene, TheTutorialHasATintableHintAndTakesEveryModesTrigger) {
    GameObject* hint = in.tutorial->find(paths::kTutorialHint);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(tintable(*hint));
    auto* animator = in.tutorial->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* trigger : {"stack", "stairs", "bounce", "bottle", "kickTap", "kickTutorial"}) {
        EXPECT_GE(animator->controller()->parameterIndex(trigger), 0) << trigger;
        // From the hidden state, each trigger starts the hint's animation.
        animator->play("Hidden");
        animator->setTrigger(trigger);
        g.frames(1);
        EXPECT_EQ(animator->currentStateName(), "Hold") << trigger;
    }
}

TEST_F(Scene, FortyDistinctChairColours) {
    ASSERT_EQ(in.chairColorsGroup->childCount(), 40u);
    std::set<std::tuple<float, float, float>> seen;
    for (std::size_t i = 0; i < 40; ++i) {
        auto* image = in.chairColorsGroup->child(i)->getComponent<engine::ImageWidget>();
        ASSERT_NE(image, nullptr) << "swatch " << i;
        EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "swatch " << i;
        seen.insert({image->color.r, image->color.g, image->color.b});
    }
    EXPECT_EQ(seen.size(), 40u);
}

TEST_F(Scene, OnlyTheCarouselHasCollidersOnItsLayer) {
    GameObject* carousel = in.unlockableChairs;
    ASSERT_NE(carousel, nullptr);
    int carouselColliders = 0;
    for (auto& root : g.world().roots())
        root->visit([&](GameObject& o) {
            if (o.layer() != InputControl::kCarouselLayer || !has<engine::Collider>(o)) return;
            // The touch area is an object of its own: the carousel's children are its slots.
            bool carousels = o.name() == "CarouselTouchArea";
            for (GameObject* p = &o; p; p = p->parent()) carousels |= p == carousel;
            EXPECT_TRUE(carousels) << o.path() << " is on the carousel's layer";
            ++carouselColliders;
        });
    EXPECT_GE(carouselColliders, 1) << "the carousel's touch area";
}

TEST_F(Scene, TheSoundButtonShowsTheSoundOffMarkAndStopsTheMusic) {
    GameObject* mark = m.mainMenu->find(paths::kSoundOffMark);
    auto* music = m.object().find(paths::kMusicSource)->getComponent<engine::AudioSource>();
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(music->isPlaying());

    ASSERT_EQ(g.play(std::string("tap Canvas/MainMenu/") + paths::kSoundButton), 0);
    EXPECT_FALSE(m.soundOn);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FALSE(music->isPlaying());

    ASSERT_EQ(g.play(std::string("tap Canvas/MainMenu/") + paths::kSoundButton), 0);
    EXPECT_TRUE(m.soundOn);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace tumbleseat
