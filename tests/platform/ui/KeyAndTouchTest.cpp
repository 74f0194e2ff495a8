/*
 * Tests the polled side of input: whether a key is down and the list of touches with their phases,
 * as game code reads them. Events are queued on the fixture's input system and take effect when a
 * frame runs, so each test alternates between queueing and running frames. Two small behaviours
 * read the state from inside the frame, one in its update and one while a press is being
 * delivered.
 */
#include "UiFixture.h"

namespace engine::test {
namespace {

using KeyAndTouchTest = UiFixture;

/// Reads the back key the way the game does: every frame, in its update.
class BackKeyWatcher : public BehaviourOf<BackKeyWatcher> {
public:
    const char* typeName() const override { return "BackKeyWatcher"; }
    // One entry per update, so the index tells which frame an answer belongs to.
    std::vector<bool> seen;
    void update() override { seen.push_back(world().service<InputSystem>()->keyDown(Key::Back)); }
};

/// Reads the first touch while the press is delivered, as the game's press handler does.
class TouchReader : public BehaviourOf<TouchReader> {
public:
    const char* typeName() const override { return "TouchReader"; }
    // Starts at -1 to tell a handler that never ran from one that ran and found no touches.
    int count = -1;
    Touch first;
    bool onPointerDown(const PointerEvent&) override {
        const InputSystem& in = *world().service<InputSystem>();
        count = in.touchCount();
        // Touch 0 is copied during delivery, because its phase will have moved on in later frames.
        if (count > 0) first = in.touch(0);
        return true;
    }
};

TEST_F(KeyAndTouchTest, BackKeyIsDownForTheFrameItWentDownOnly) {
    EXPECT_EQ(int(Key::Back), 27);
    BackKeyWatcher& watcher = world.createObject("Watcher").addComponent<BackKeyWatcher>();
    frame();  // the watcher starts
    // Drops whatever was recorded during start-up, so that the list below begins with a known
    // frame.
    watcher.seen.clear();
    frame();
    input.pressKey(Key::Back);
    frame();
    frame();
    input.pressKey(Key::Back);
    input.pressKey(Key::Back);  // twice between frames is still one frame with it down
    frame();
    frame();
    // One entry for each of the five frames since the clear: idle, pressed, idle, pressed twice,
    // idle.
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true, false, true, false}));
}

// Phases of touch 0 after each frame of a scripted pointer.
TEST_F(KeyAndTouchTest, TouchPhasesAdvanceFrameByFrame) {
    input.pointerDown({100, 200});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, Vec2(100, 200));
    EXPECT_EQ(input.touch(0).fingerId, kMousePointer);

    // A frame without events turns Began into Stationary; a touch does not stay Began while held.
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

    // Two moves in one frame add up: from (100, 200) to (115, 190) is a delta of (15, -10), not
    // just the last step.
    input.pointerMove({110, 200});
    input.pointerMove({115, 190});
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).delta, Vec2(15, -10));  // the whole frame's movement
    EXPECT_EQ(input.touch(0).position, Vec2(115, 190));

    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touch(0).delta, Vec2(0));

    input.pointerUp({118, 190});
    // A released touch stays listed for one more frame, so that a polling reader can see Ended
    // before it disappears.
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(0).position, Vec2(118, 190));

    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

// With both events queued before one frame, the end is held back to the next. Otherwise a reader
// that polls once a frame would miss the Began phase.
TEST_F(KeyAndTouchTest, TapWithinOneFrameIsStillSeenBeganThenEnded) {
    input.pointerDown({50, 60});
    input.pointerUp({52, 60});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(0).position, Vec2(52, 60));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(KeyAndTouchTest, FingersAreListedInPressOrderAndCancelEndsThem) {
    // Finger 1 goes down before finger 0, so sorting by id would give a different order from the
    // one expected.
    input.pointerDown({10, 10}, 1);
    input.pointerDown({20, 20}, 0);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 1);
    EXPECT_EQ(input.touch(1).fingerId, 0);

    // Both fingers finish in the same frame and keep their places in the list, each with its own
    // final phase.
    input.pointerUp({10, 10}, 1);
    input.pointerCancel(0);
    frame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Canceled);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(KeyAndTouchTest, TouchOutOfRangeIsCanceledNotACrash) {
    // No pointer is down, so index 0 is as much out of range as -1.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.touch(-1).phase, TouchPhase::Canceled);
}

TEST_F(KeyAndTouchTest, PressHandlerSeesItsOwnTouchBegan) {
    GameObject& area = widget("PlayArea", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
    // An alpha of 0 hides the image, yet it still takes the press.
    area.addComponent<ImageWidget>().color = Color(0);
    TouchReader& reader = area.addComponent<TouchReader>();
    input.pointerDown({300, 400});
    frame();
    // The touch list has to be updated before presses are delivered; otherwise the handler would
    // count 0 here.
    EXPECT_EQ(reader.count, 1);
    EXPECT_EQ(reader.first.phase, TouchPhase::Began);
    EXPECT_EQ(reader.first.position, Vec2(300, 400));
}

TEST_F(KeyAndTouchTest, RepeatedPressWithoutReleaseRestartsTheTouch) {
    PointerRecorder& play = playArea();
    input.pointerDown({10, 10});
    frame();
    input.pointerDown({30, 30});  // the release was lost
    frame();
    // Same pointer id, so the new press replaces the old touch instead of adding a second one.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, Vec2(30, 30));
    EXPECT_EQ(play.kinds(), "dud");  // the old press was released first
}

}  // namespace
}  // namespace engine::test
