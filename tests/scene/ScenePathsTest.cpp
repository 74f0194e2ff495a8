// The game scene against what the code addresses in it: every child path the controller and
// the chair input reach, with the component the code expects there, and the few facts about
// the scene the rules rely on (the chair sensors, the tutorial's triggers, the forty colours,
// the carousel's layer).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "bottle/BottleButtonControl.h"
#include "bottle/BottlePaths.h"
#include "bottle/GateSensor.h"
#include "bottle/OnDabEnd.h"
#include "bottle/TargetManager.h"
#include "economy/UnlockablesManager.h"
#include "game/ScreenPaths.h"
#include "kick/KickModeManager.h"
#include "kick/KickPaths.h"
#include "kick/SeatBoss.h"
#include "kick/StairSensor.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/MeshRenderer.h"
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
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using engine::GameObject;

// A plain function template, so that has<engine::Button> can stand directly in a table row as the
// check for that row.
template <class T>
bool has(const GameObject& o) {
    return o.getComponent<T>() != nullptr;
}
bool anyWidget(const GameObject& o) { return has<engine::Widget>(o); }
// For rows where the path alone matters: the test has already failed on a missing object before
// this is called, so accepting whatever it gets still proves that something is there.
bool anyObject(const GameObject&) { return true; }
// Tintable is looked for by casting each component in turn, so the check passes for whichever kind
// of graphic the scene uses, as long as one component implements the interface.
bool tintable(const GameObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<engine::Tintable*>(c.get())) return true;
    return false;
}

// One row of the tables below: start at base, follow path, and ask holds about the object found.
// The expected text is used only in the failure message and is not compared with holds, so the two
// must be changed together.
struct Address {
    const char* what;
    // A function and not a pointer, because the tables are built before a game exists; each test
    // calls it on the controller of its own fixture.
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
// The controller sits on the camera object, so paths from this base lead to the camera's own
// children.
GameObject* camera(main& m) { return &m.object(); }
GameObject* unlock(main& m) { return m.unlockScreen; }
// Joins a track's path and a part within it. The track indexes kTrackPaths without a range check;
// the rows pass 0 to 2.
std::string inTrack(int track, const char* part) {
    return std::string(paths::kTrackPaths[track]) + "/" + part;
}
GameObject* stairsGroup(main& m) { return m.inputControlRef->stairsGroup; }

// The badge and the sound-off mark are plain images; a button's caption (a text) in their
// place is the fault these rows catch.
bool plainImage(const GameObject& o) {
    // Having an image is not enough: an object that also carries a Text is refused.
    return has<engine::ImageWidget>(o) && !has<engine::Text>(o);
}

// Paths under the screens and the camera that the controller holds. The share panel is listed
// twice on purpose, as a widget under "share panel" and as a Button under "share control", since
// each row makes one check. A new row needs a description that is unique within its table, because
// the test's name is made from it.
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
    // The outward links: the share control, the menu's leaderboard, rate and share buttons,
    // the maker's pages.
    {"share control", gameOver, paths::kSharePanel, has<engine::Button>, "a Button"},
    {"leaderboard button", menu, paths::kLeaderboardButton, has<engine::Button>, "a Button"},
    {"menu rate button", menu, paths::kMenuRateButton, has<engine::Button>, "a Button"},
    {"menu share button", menu, paths::kMenuShareButton, has<engine::Button>, "a Button"},
    {"twitter link", menu, std::string(paths::kSocialLinks) + "/0", has<engine::Button>,
     "a Button"},
    {"facebook link", menu, std::string(paths::kSocialLinks) + "/1", has<engine::Button>,
     "a Button"},
    {"instagram link", menu, std::string(paths::kSocialLinks) + "/2", has<engine::Button>,
     "a Button"},
    // The unlock screen's viewing tracks.
    {"colours track", unlock, paths::kTrackPaths[0], has<engine::Button>, "a Button"},
    {"banners track", unlock, paths::kTrackPaths[1], has<engine::Button>, "a Button"},
    {"full-screens track", unlock, paths::kTrackPaths[2], has<engine::Button>, "a Button"},
    {"colours track image", unlock, inTrack(0, paths::kTrackImage), tintable, "a graphic"},
    {"banners track image", unlock, inTrack(1, paths::kTrackImage), tintable, "a graphic"},
    {"full-screens track image", unlock, inTrack(2, paths::kTrackImage), tintable, "a graphic"},
    {"colours track counter", unlock, inTrack(0, paths::kTrackCounter), has<engine::Text>,
     "a Text"},
    {"banners track counter", unlock, inTrack(1, paths::kTrackCounter), has<engine::Text>,
     "a Text"},
    {"full-screens track counter", unlock, inTrack(2, paths::kTrackCounter), has<engine::Text>,
     "a Text"},
    {"colours track mark", unlock, inTrack(0, paths::kTrackDoneMark), anyWidget, "a widget"},
    {"banners track mark", unlock, inTrack(1, paths::kTrackDoneMark), anyWidget, "a widget"},
    {"full-screens track mark", unlock, inTrack(2, paths::kTrackDoneMark), anyWidget, "a widget"},
    {"colours no-video overlay", unlock, paths::kNoVideoOverlayPaths[0], anyWidget, "a widget"},
    {"banners no-video overlay", unlock, paths::kNoVideoOverlayPaths[1], anyWidget, "a widget"},
    {"full-screens no-video overlay", unlock, paths::kNoVideoOverlayPaths[2], anyWidget,
     "a widget"},
    {"unlock-screen close", unlock, paths::kUnlockClose, has<engine::Button>, "a Button"},
};

// The bottle mode's group: the children its classes address by position.
GameObject* kickGroup(main& m) { return m.inputControlRef->kickGroup; }
// A missing input control gives a null base here, which the test reports as "no base object"
// instead of crashing on the way to the group.
GameObject* bottleGroup(main& m) {
    return m.inputControlRef ? m.inputControlRef->bottleModeGroup : nullptr;
}
// All three components must be on this same object; finding one of them on a child does not count.
bool dabbingChair(const GameObject& o) {
    return has<engine::RigidBody>(o) && has<engine::Animator>(o) && has<OnDabEnd>(o);
}
// The name is compared exactly, including its lower case, so renaming the object in the scene
// fails this row even with its components intact.
bool namedBottleBody(const GameObject& o) {
    return o.name() == "bottle" && has<engine::RigidBody>(o) && has<engine::Collider>(o) &&
           has<engine::ParticleSystem>(o);
}
bool anObject(const GameObject&) { return true; }

// The group starts inactive, as the bottle set's test below asserts, so these rows depend on find
// reaching children of an inactive object. Nested parts are addressed by joining two constants,
// which keeps the figure's row tied to the chair's path.
const Address kBottleAddresses[] = {
    {"dabbing chair", bottleGroup, paths::kDabbingChair, dabbingChair,
     "a body with an Animator and OnDabEnd"},
    {"dabbing chair figure", bottleGroup,
     std::string(paths::kDabbingChair) + "/" + paths::kDabbingFigure, has<engine::MeshRenderer>,
     "a MeshRenderer"},
    {"button platform", bottleGroup, paths::kButtonPlatform, anObject, "an object"},
    {"catapult button", bottleGroup, paths::kCatapultButton, has<BottleButtonControl>,
     "a BottleButtonControl"},
    {"bottle", bottleGroup, paths::kBottle, namedBottleBody,
     "a body named bottle with its collider and particles"},
    {"catapult", bottleGroup, paths::kCatapult, anObject, "an object"},
    {"catapult block", bottleGroup, std::string(paths::kCatapult) + "/" + paths::kCatapultBlock,
     has<engine::Collider>, "a Collider"},
};

// What the mode switch places and tints.
const Address kSwitchedSets[] = {
    {"stack button face", menu, std::string(paths::kModeButtons) + "/1/" + paths::kModeButtonTint,
     plainImage, "an image"},
    {"kick button face", menu, std::string(paths::kModeButtons) + "/5/" + paths::kModeButtonTint,
     plainImage, "an image"},
    {"bottle button platform", bottleGroup, paths::kBottleButtonPlatform, anyObject, "an object"},
    {"switched bottle", bottleGroup, paths::kSwitchedBottle, anyObject, "an object"},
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

// The kick mode's objects: the group, the arrow and the platform the course starts from.
GameObject* kickArrow(main& m) { return m.inputControlRef->kickModeRef->arrow; }
GameObject* kickStart(main& m) { return m.inputControlRef->kickModeRef->initialPlatform; }
// Both index lookups give a negative number for an unknown name, and 0 is a valid index, hence the
// tests against 0. The five names are looked up as parameters, while "idle" must be a state. A
// controller without parameters is refused at once.
bool bossFigure(const GameObject& o) {
    auto* a = o.getComponent<engine::Animator>();
    if (!a || !a->controller()->parameters().size()) return false;
    for (const char* p : {"kick", "jump", "seated", "land", "sprint"})
        if (a->controller()->parameterIndex(p) < 0) return false;
    return a->controller()->stateIndex("idle") >= 0;
}
// The trigger is found by its name, "PlatformSensor", while the StairSensor is found by type among
// the platform's children, so the two need not be on the same object.
bool landingPlatform(const GameObject& o) {
    GameObject* sensor = o.find("PlatformSensor");
    return sensor && sensor->getComponent<engine::Collider>() &&
           sensor->getComponent<engine::Collider>()->isTrigger() &&
           o.getComponentInChildren<StairSensor>() != nullptr;
}
// More children than bars are accepted, fewer are not. The cast keeps the comparison between
// unsigned values.
bool meterBars(const GameObject& o) { return o.childCount() >= std::size_t(paths::kBarCount); }
// Checks that a trigger and some behaviour share the object, without saying which behaviour it is;
// a row that depends on a particular class needs a stricter check.
bool sensorBehaviour(const GameObject& o) {
    auto* c = o.getComponent<engine::Collider>();
    return c && c->isTrigger() && o.getComponent<engine::Behaviour>() != nullptr;
}

// These rows start from three different bases: the mode's group, its arrow and its initial
// platform. The arrow and the platform are taken from the mode manager's references, so those
// references are exercised along with the paths. The count in "23 bars" is plain text and does not
// follow kBarCount if that changes.
const Address kKickAddresses[] = {
    {"boss holder", kickGroup, paths::kBossParent, has<SeatBoss>, "a SeatBoss"},
    {"boss", kickGroup, paths::kBoss, bossFigure, "an Animator with the boss's states"},
    {"first next platform", kickGroup, paths::kFirstNextPlatform, landingPlatform,
     "a PlatformSensor trigger and a StairSensor"},
    {"second landing platform", kickGroup, paths::kSecondPlatform, landingPlatform,
     "a PlatformSensor trigger and a StairSensor"},
    {"live arrow", kickArrow, paths::kLiveArrow, anyObject, "an object"},
    {"live arrow bars", kickArrow, paths::kLiveBars, meterBars, "23 bars"},
    {"marker arrow", kickArrow, paths::kMarkerArrow, anyObject, "an object"},
    {"marker arrow bars", kickArrow, paths::kMarkerBars, meterBars, "23 bars"},
    {"start water", kickStart, paths::kStartWater, sensorBehaviour, "a sensor's trigger"},
};

// The chair carousel's slots and the colour swatches' locks.
GameObject* carousel(main& m) { return m.inputControlRef->unlockableChairs; }
GameObject* swatches(main& m) { return m.inputControlRef->chairColorsGroup; }
// The slot must offer "open" as a parameter and "chair_box_hidden" as a state; one in place of the
// other fails.
bool slotAnimation(const GameObject& o) {
    auto* a = o.getComponent<engine::Animator>();
    return a && a->controller()->parameterIndex("open") >= 0 &&
           a->controller()->stateIndex("chair_box_hidden") >= 0;
}
// Layer and collider are both needed on the box itself. OnlyTheCarouselHasCollidersOnItsLayer
// below checks the reverse, that colliders on this layer belong to the carousel.
bool layerNineBox(const GameObject& o) {
    return o.layer() == InputControl::kCarouselLayer && has<engine::Collider>(o);
}
// At least three children are required because child 2 of a lock is addressed directly, as in the
// row for "39/0/2".
bool pulsedLock(const GameObject& o) { return has<engine::Animator>(o) && o.childCount() >= 3; }
// An empty part gives the slot itself: inSlot(0, "") is "0", without a trailing slash, while a
// part is appended after one, as in "29/" followed by the part.
std::string inSlot(int slot, const char* part) {
    return std::to_string(slot) + (part[0] ? std::string("/") + part : "");
}

// Samples from the ends of both ranges stand for the rest: slots 0, 1, 29 and 30 of the 31, and
// swatches 1 and 39 of the 40. Slot 1's box is looked up through two constants, kCarouselBox and
// kSlotChairBox, so that a change to one of them alone shows up here.
const Address kCarouselAddresses[] = {
    {"first slot", carousel, inSlot(0, ""), slotAnimation, "an Animator with open"},
    {"first slot model", carousel, inSlot(0, paths::kCarouselModel), anyObject, "an object"},
    {"slot 1", carousel, inSlot(1, ""), slotAnimation, "an Animator with open"},
    {"slot 1 model", carousel, inSlot(1, paths::kCarouselModel), anyObject, "an object"},
    {"slot 1 box", carousel, inSlot(1, paths::kCarouselBox), layerNineBox, "a layer-9 collider"},
    {"slot 1 box, as the controller finds it", carousel, inSlot(1, paths::kSlotChairBox),
     layerNineBox, "a layer-9 collider"},
    {"slot 29 box", carousel, inSlot(29, paths::kCarouselBox), layerNineBox, "a layer-9 collider"},
    {"last slot box", carousel, inSlot(30, paths::kCarouselBox), layerNineBox,
     "a layer-9 collider"},
    {"swatch 1 lock", swatches, "1/0", pulsedLock, "an Animator and three parts"},
    {"swatch 39 lock", swatches, "39/0", pulsedLock, "an Animator and three parts"},
    {"swatch 39 lock image", swatches, "39/0/2", tintable, "a graphic"},
};

// Without this, GoogleTest would describe a failing row by the raw bytes of the struct. It must
// stay in the same namespace as Address to be found.
void PrintTo(const Address& a, std::ostream* os) { *os << a.what << " at " << a.path; }

// Turns a description into a legal test name by replacing whatever is not a letter or digit with
// an underscore: "slot 1 box, as the controller finds it" becomes
// slot_1_box__as_the_controller_finds_it, the comma and the space giving one each. Descriptions
// that differ only in punctuation would therefore collide.
std::string rowName(const ::testing::TestParamInfo<Address>& info) {
    std::string name;
    for (char c : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Holds no state: each row builds its own game in the test body, so one row cannot disturb
// another.
class SceneAddress : public ::testing::TestWithParam<Address> {};

TEST_P(SceneAddress, ExistsWithWhatTheCodeUsesThere) {
    GameFixture g;
    const Address& a = GetParam();
    GameObject* base = a.base(g.game());
    // The base and the object are asserted separately, so that a failure tells a lost reference in
    // the controller from a wrong path beneath it. Both must stop the test, since the next step
    // dereferences them.
    ASSERT_NE(base, nullptr) << a.what << ": no base object";
    GameObject* o = base->find(a.path);
    ASSERT_NE(o, nullptr) << a.what << ": nothing at " << base->name() << "/" << a.path;
    EXPECT_TRUE(a.holds(*o)) << a.what << " (" << o->path() << ") should be " << a.expected;
}

// Each table gets its own prefix, which keeps equal descriptions apart: "boss" occurs in both the
// kick rows and the switched sets. A new table needs a line here, or its rows are not run.
INSTANTIATE_TEST_SUITE_P(Paths, SceneAddress, ::testing::ValuesIn(kAddresses), rowName);
INSTANTIATE_TEST_SUITE_P(MenuMarks, SceneAddress, ::testing::ValuesIn(kMenuMarks), rowName);
INSTANTIATE_TEST_SUITE_P(Bottle, SceneAddress, ::testing::ValuesIn(kBottleAddresses), rowName);
INSTANTIATE_TEST_SUITE_P(Kick, SceneAddress, ::testing::ValuesIn(kKickAddresses), rowName);
INSTANTIATE_TEST_SUITE_P(SwitchedSets, SceneAddress, ::testing::ValuesIn(kSwitchedSets), rowName);
INSTANTIATE_TEST_SUITE_P(Carousel, SceneAddress, ::testing::ValuesIn(kCarouselAddresses), rowName);

// The references are initialised from the fixture, and members are initialised in the order of
// declaration, so g has to stay first.
class Scene : public ::testing::Test {
protected:
    GameFixture g;
    main& m = g.game();
    InputControl& in = g.input();
};

// The rig's name is read through the camera's parent, so the parent is asserted first; a camera at
// the root of the scene stops the test there.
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
    // The chair in play and the prefab are held to the same rules, so a difference between the two
    // shows up here and not only after the first throw. SCOPED_TRACE adds the chair's name to a
    // failure, since the loop repeats the same lines for both.
    for (GameObject* chair : {in.chair.get(), in.chairPrefab}) {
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
    // Asked of the chair in play alone: its contact must already point at this very input control,
    // not merely at some other one.
    EXPECT_EQ(
        in.chair->find(paths::kChairContactTrigger)->getComponent<ChairContact>()->inputControlRef,
        &in);
    // The bottom chair is landed on, never thrown: a sensor and no trigger of its own.
    ASSERT_NE(in.firstChair->find(paths::kChairSensor), nullptr);
    EXPECT_EQ(in.firstChair->find(paths::kChairSensor)->name(), "Sensor");
    EXPECT_EQ(in.firstChair->getComponentInChildren<ChairContact>(), nullptr);
}

TEST_F(Scene, TheStackHolderStartsWithAnEmptyContainer) {
    // Exactly one child, the container, and nothing in it: a chair left in the scene under either
    // object would fail one of these two lines.
    ASSERT_EQ(in.chairsGroup->childCount(), 1u);
    EXPECT_EQ(in.chairsGroup->find(paths::kStackContainer)->childCount(), 0u);
    EXPECT_FALSE(in.boxBase->activeSelf());
    // An exact comparison works here because whole numbers of this size are held exactly in a
    // float.
    EXPECT_EQ(in.boxBase->localScale(), engine::Vec3(37, 28, 32));
}

// Runs each mode's trigger through the real animator and reads what the player would see, so it
// covers the controller's parameters, its states and the texts they switch on.
TEST_F(Scene, TheTutorialHasATintableHintAndTakesEveryModesTrigger) {
    GameObject* hint = in.tutorial->find(paths::kTutorialHint);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(tintable(*hint));
    auto* animator = in.tutorial->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Child 0 holds the captions, one text per child; the animation shows one by activating it,
    // which is what the loop below reads.
    GameObject* words = in.tutorial->child(0);
    // Each mode's own gesture and words; the kick mode's walks through its four taps.
    const struct {
        const char* trigger;
        const char* state;
        // One caption for each second, in order; the length of the list also sets how many seconds
        // are watched.
        std::vector<const char*> saysEachSecond;
    } cases[] = {
        {"stack", "Stack", {"Hold, let go over the chair"}},
        {"stairs", "Stairs", {"Hold, let go toward the stair"}},
        {"bounce", "Bounce", {"Just tap, quickly"}},
        {"bottle", "Bottle", {"Hold, let go toward the button"}},
        {"kickTap", "KickTap", {"Tap to start", "Tap to aim", "Tap for power"}},
        {"kickTutorial",
         "KickTutorial",
         {"Tap to start", "Tap to aim", "Tap for power", "Tap for the boss's jump"}},
    };
    for (const auto& c : cases) {
        EXPECT_GE(animator->controller()->parameterIndex(c.trigger), 0) << c.trigger;
        // Returning to "Hidden" gives each case the same starting state; without it a trigger
        // would be tried from wherever the previous case had ended.
        animator->play("Hidden");
        animator->setTrigger(c.trigger);
        // A trigger only marks the parameter; the animator needs a frame to act on it before its
        // state can be read.
        g.frames(1);
        EXPECT_EQ(animator->currentStateName(), c.state) << c.trigger;
        for (const char* says : c.saysEachSecond) {
            // At 60 frames a second, 30 before the reading and 30 after it put the samples near
            // the middle of each second, at about 0.5, 1.5, 2.5 and 3.5, well away from the
            // moments when the caption changes.
            g.frames(30);
            std::vector<std::string> shown;
            for (std::size_t i = 0; i < words->childCount(); ++i)
                if (words->child(i)->activeSelf())
                    shown.push_back(words->child(i)->getComponent<engine::Text>()->text);
            // Comparing the whole list requires the expected caption and no second one beside it;
            // a list of two, or an empty one, fails.
            EXPECT_EQ(shown, std::vector<std::string>{says}) << c.trigger;
            g.frames(30);
        }
    }
}

// The count fixes the range of slot numbers at 0 to 30, which is why the "last slot box" row uses
// 30.
TEST_F(Scene, ThirtyOneCarouselSlots) { EXPECT_EQ(in.unlockableChairs->childCount(), 31u); }

TEST_F(Scene, FortyDistinctChairColours) {
    ASSERT_EQ(in.chairColorsGroup->childCount(), 40u);
    // Equal colours collapse into one entry, so 40 swatches with one repeated colour would leave
    // 39. Alpha is not part of the key and is checked separately, as a swatch that differed only
    // in transparency would not be another colour.
    std::set<std::tuple<float, float, float>> seen;
    for (std::size_t i = 0; i < 40; ++i) {
        auto* image = in.chairColorsGroup->child(i)->getComponent<engine::ImageWidget>();
        // The image is asserted before its colour is read, and the message names the swatch, which
        // the loop would otherwise hide.
        ASSERT_NE(image, nullptr) << "swatch " << i;
        EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "swatch " << i;
        seen.insert({image->color.r, image->color.g, image->color.b});
    }
    EXPECT_EQ(seen.size(), 40u);
}

// Guards the layer from both sides: colliders elsewhere in the scene must keep off it, and at
// least one must be on it.
TEST_F(Scene, OnlyTheCarouselHasCollidersOnItsLayer) {
    GameObject* carousel = in.unlockableChairs;
    ASSERT_NE(carousel, nullptr);
    int carouselColliders = 0;
    for (auto& root : g.world().roots())
        root->visit([&](GameObject& o) {
            // Objects on the layer without a collider are passed over, as are colliders on other
            // layers; only the combination is tested.
            if (o.layer() != InputControl::kCarouselLayer || !has<engine::Collider>(o)) return;
            // The touch area is an object of its own: the carousel's children are its slots.
            bool carousels = o.name() == "CarouselTouchArea";
            // The climb begins at the object itself, so a collider on the carousel's own object
            // counts as well as one on a slot or deeper.
            for (GameObject* p = &o; p; p = p->parent()) carousels |= p == carousel;
            EXPECT_TRUE(carousels) << o.path() << " is on the carousel's layer";
            ++carouselColliders;
        });
    // If nothing had been found the check inside the visit would not have run at all, and the test
    // would have passed on an empty layer.
    EXPECT_GE(carouselColliders, 1) << "the carousel's touch area";
}

// Complements the bottle rows above, which check single paths: this one checks the links between
// the objects, along with the names, tags and starting states.
TEST_F(Scene, TheBottleSetHasTheNamesTagsAndStatesTheModeCompares) {
    GameObject* group = in.bottleModeGroup;
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->activeSelf()) << "shown only in bottle mode";
    // The button finds the group three levels up.
    GameObject* up = group->find(paths::kCatapultButton);
    // The climb must end exactly on the group. An extra or missing level between button and group
    // makes it stop at a different object, even when the path down to the button still resolves.
    for (int i = 0; i < paths::kButtonLevelsBelowGroup; ++i) up = up->parent();
    EXPECT_EQ(up, group);

    GateSensor* gate = m.gateSensorRef;
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->object().tag(), "Gate");
    EXPECT_TRUE(has<engine::MeshRenderer>(gate->object()));
    // The gate's collider reference is checked before use, and it must lead to an object that is a
    // trigger and also carries the TargetManager, which is read again further down.
    ASSERT_NE(gate->targetCollider, nullptr);
    EXPECT_TRUE(gate->targetCollider->isTrigger());
    EXPECT_TRUE(has<TargetManager>(gate->targetCollider->object()));
    // Compares the pointers: gate and input control must share one pivot, not two that merely look
    // alike. The joint is then expected on that same object.
    EXPECT_EQ(gate->bottlePivot, in.bottlePivot);
    EXPECT_NE(in.bottlePivot->getComponent<engine::FixedJoint>(), nullptr);

    GameObject* chair = group->find(paths::kDabbingChair);
    // The seat is looked up by its literal name, so renaming it in the scene fails the assertion
    // that follows.
    GameObject* seat = chair->find("Seat");
    ASSERT_NE(seat, nullptr);
    EXPECT_TRUE(has<engine::Collider>(*seat));
    auto* dab = chair->getComponent<engine::Animator>();
    EXPECT_GE(dab->controller()->stateIndex("dabbing_chair"), 0);
    // The row for the dabbing chair proves that these components exist; here they must also be
    // switched off when the scene starts, although the animator already knows the state
    // "dabbing_chair".
    EXPECT_FALSE(dab->enabled());
    EXPECT_FALSE(chair->getComponent<OnDabEnd>()->enabled());
    auto* target = gate->targetCollider->object().getComponent<TargetManager>();
    ASSERT_NE(target->conveyorAnimator, nullptr);
    // stateIndex is negative for an unknown name, so 0 or above means that the state exists.
    EXPECT_GE(target->conveyorAnimator->controller()->stateIndex("conveyor"), 0);
    auto* button = group->find(paths::kCatapultButton)->getComponent<BottleButtonControl>();
    ASSERT_NE(button->bottleButtonSound, nullptr);
    // The same source object as the input control's is required; a separate source on the button
    // would fail.
    EXPECT_EQ(button->audioSource, in.audioSource);
}

// The flag, the mark and the music must change together. The taps go through the scripted input to
// the button itself, so its wiring is tested as well as the effect.
TEST_F(Scene, TheSoundButtonShowsTheSoundOffMarkAndStopsTheMusic) {
    GameObject* mark = m.mainMenu->find(paths::kSoundOffMark);
    auto* music = m.object().find(paths::kMusicSource)->getComponent<engine::AudioSource>();
    ASSERT_NE(mark, nullptr);
    // The starting state is asserted first, so that the changes after the tap can be put down to
    // the tap.
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(music->isPlaying());

    ASSERT_EQ(g.play(std::string("tap Canvas/MainMenu/") + paths::kSoundButton), 0);
    EXPECT_FALSE(m.soundOn);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FALSE(music->isPlaying());

    // The second tap must undo the first completely, including starting the music again, which a
    // switch that worked in one direction would not do.
    ASSERT_EQ(g.play(std::string("tap Canvas/MainMenu/") + paths::kSoundButton), 0);
    EXPECT_TRUE(m.soundOn);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace tumbleseat::test
