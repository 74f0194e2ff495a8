/*
 * Tests how queued pointer events reach objects: which one receives a press, who gets the drags
 * and the release that follow, and when a button counts a click. A press goes to the widget under
 * the pointer and climbs its parents until a handler accepts it; that object then owns the pointer
 * until release or cancel, wherever the pointer goes. Recorders log what they receive as letters,
 * d for down, m for a drag and u for up, while buttons bump a counter. Events wait in a queue, so
 * nothing is delivered until a frame runs.
 */
#include "UiFixture.h"

namespace engine::test {
namespace {

using PointerDeliveryTest = UiFixture;

TEST_F(PointerDeliveryTest, DragsAndReleaseGoToThePressedObjectWithDeltasSinceTheLastEvent) {
    PointerRecorder& play = playArea();
    int clicks = 0;
    button("Button", {0, 600}, {300, 200}, clicks);  // on top of the play area

    input.pointerDown({100, 700});
    input.pointerMove({110, 720});
    frame();
    input.pointerMove({110, 720});          // no movement: no drag
    input.pointerMove(screenOf({0, 600}));  // over the button: still the play area's
    input.pointerUp(screenOf({0, 600}) + Vec2(5, 0));
    frame();

    // The moves are delivered one by one, not merged for the frame, and the repeated position
    // yields no entry.
    ASSERT_EQ(play.kinds(), "dmmu");
    const auto& log = play.log;
    EXPECT_EQ(log[0].event.position, Vec2(100, 700));
    EXPECT_EQ(log[0].event.delta, Vec2(0));
    EXPECT_EQ(log[1].event.delta, Vec2(10, 20));
    EXPECT_EQ(log[2].event.delta, screenOf({0, 600}) - Vec2(110, 720));
    EXPECT_EQ(log[3].event.delta, Vec2(5, 0));
    EXPECT_EQ(log[3].event.position, screenOf({0, 600}) + Vec2(5, 0));
    // The press position and pointer id stay the same through the whole gesture; only position and
    // delta change.
    for (const auto& e : log) {
        EXPECT_EQ(e.event.pressPosition, Vec2(100, 700));
        EXPECT_EQ(e.event.pointerId, kMousePointer);
    }
    EXPECT_EQ(clicks, 0);  // released over the button, pressed elsewhere

    // A move with no pointer down is not a drag.
    input.pointerMove({200, 200});
    // The log still holds the four entries from before, so the release really ended the ownership.
    frame();
    EXPECT_EQ(play.kinds(), "dmmu");
}

TEST_F(PointerDeliveryTest, PressBubblesToTheFirstParentThatHandlesIt) {
    GameObject& panel = widget("Panel", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
    PointerRecorder& panelRec = panel.addComponent<PointerRecorder>();
    GameObject& row = widget("Row", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0), &panel);
    PointerRecorder& rowRec = row.addComponent<PointerRecorder>();
    rowRec.handles = false;  // looks at the press but lets it go up
    // The icon is what the pointer hits, but it has no recorder, so the press starts climbing from
    // here.
    GameObject& icon = image("Icon", Vec2(0), {200, 200}, &row);

    input.pointerDown(screenOf({0, 0}));
    input.pointerMove(screenOf({10, 0}));
    input.pointerUp(screenOf({10, 0}));
    frame();
    // The row declined the press and so gets neither the drag nor the release; the panel above
    // accepted it and gets all three.
    EXPECT_EQ(rowRec.kinds(), "d");
    EXPECT_EQ(panelRec.kinds(), "dmu");

    // A disabled handler does not count; with none left, the press goes nowhere.
    panelRec.setEnabled(false);
    input.pointerDown(screenOf({0, 0}));
    input.pointerMove(screenOf({10, 0}));
    input.pointerUp(screenOf({10, 0}));
    frame();
    // The panel's log is unchanged, while the row was offered the second press and declined it
    // again.
    EXPECT_EQ(panelRec.kinds(), "dmu");
    EXPECT_EQ(rowRec.kinds(), "dd");
    (void)icon;
}

TEST_F(PointerDeliveryTest, PressNeverLeavesItsCanvas) {
    // An ordinary object above the canvas with a handler must not see interface presses.
    GameObject& outside = world.createObject("Outside");
    PointerRecorder& rec = outside.addComponent<PointerRecorder>();
    canvasObject->setParent(&outside, false);
    // The icon has no handler, so the press climbs. The climb has to end at the canvas, although
    // the canvas now has a parent with a recorder.
    image("Icon", Vec2(0), {200, 200});

    input.pointerDown(screenOf({0, 0}));
    input.pointerUp(screenOf({0, 0}));
    frame();
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(PointerDeliveryTest, PressOverNoWidgetGoesNowhere) {
    // Only 50x50 pixels at the centre of the display, so a press at (10, 10) misses it.
    PointerRecorder& rec = image("Small", Vec2(0), {100, 100}).addComponent<PointerRecorder>();
    input.pointerDown({10, 10});
    input.pointerMove(screenOf({0, 0}));  // dragging onto a widget does not give it the press
    input.pointerUp(screenOf({0, 0}));
    frame();
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(PointerDeliveryTest, ButtonClicksOnlyWhenReleasedOverItself) {
    PointerRecorder& play = playArea();
    int clicks = 0;
    button("Button", Vec2(0), {300, 200}, clicks);
    const Vec2 on = screenOf({0, 0});
    // The button reaches 100 units above its centre, so 400 is well outside.
    const Vec2 off = screenOf({0, 400});

    input.pointerDown(on);
    // The button is 150x100 pixels, so a release (20, 10) away from its centre is still inside. A
    // click needs the same button, not the same point.
    input.pointerUp(on + Vec2(20, 10));
    frame();
    EXPECT_EQ(clicks, 1);

    // Slid off before the release: no click.
    input.pointerDown(on);
    input.pointerMove(off);
    input.pointerUp(off);
    frame();
    EXPECT_EQ(clicks, 1);

    // Slid off and back on: a click.
    input.pointerDown(on);
    input.pointerMove(off);
    input.pointerMove(on);
    input.pointerUp(on);
    // Only where the release happens counts; leaving the button on the way does not spoil the
    // click.
    frame();
    EXPECT_EQ(clicks, 2);

    // The button took every press: the play area underneath saw none.
    EXPECT_TRUE(play.log.empty());
}

TEST_F(PointerDeliveryTest, ReleaseOverAnotherButtonClicksNeither) {
    int a = 0, b = 0;
    // The buttons span x -350 to -50 and 50 to 350, so they do not overlap and each point belongs
    // to just one.
    button("A", {-200, 0}, {300, 200}, a);
    button("B", {200, 0}, {300, 200}, b);
    input.pointerDown(screenOf({-200, 0}));
    input.pointerUp(screenOf({200, 0}));
    frame();
    // A click needs both press and release on the same button: A lacks the release and B the
    // press.
    EXPECT_EQ(a + b, 0);
}

TEST_F(PointerDeliveryTest, SwitchedOffButtonTakesThePressButDoesNothing) {
    PointerRecorder& play = playArea();
    int clicks = 0;
    Button& b = button("Button", Vec2(0), {300, 200}, clicks);
    b.interactable = false;

    input.pointerDown(screenOf({0, 0}));
    input.pointerUp(screenOf({0, 0}));
    frame();
    EXPECT_EQ(clicks, 0);
    // A switched-off button still blocks what lies beneath it, so the press does not fall through
    // to the play area.
    EXPECT_TRUE(play.log.empty());

    // Switching it back on is enough; the ignored press leaves nothing behind that would hinder
    // the next one.
    b.interactable = true;
    input.pointerDown(screenOf({0, 0}));
    input.pointerUp(screenOf({0, 0}));
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDeliveryTest, ButtonSwitchedOffWhilePressedDoesNotClick) {
    int clicks = 0;
    Button& b = button("Button", Vec2(0), {300, 200}, clicks);
    input.pointerDown(screenOf({0, 0}));
    // Delivers the press while the button is still interactable, so that it is switched off in the
    // middle of a press.
    frame();
    EXPECT_TRUE(b.pressed());
    b.interactable = false;
    input.pointerUp(screenOf({0, 0}));
    frame();
    EXPECT_EQ(clicks, 0);
    // The release has to clear the pressed state even when it brings no click, or the button would
    // stay stuck.
    EXPECT_FALSE(b.pressed());
}

TEST_F(PointerDeliveryTest, ScriptClickTapsTheWidgetCentre) {
    int clicks = 0;
    // Placed away from the centre, so that a tap at a fixed point could not hit it by chance.
    Button& b = button("Button", {-300, 500}, {120, 80}, clicks);
    ASSERT_TRUE(input.click(b.object()));
    EXPECT_EQ(clicks, 0);  // queued for the next frame
    frame();
    EXPECT_EQ(clicks, 1);

    b.object().setActive(false);
    EXPECT_FALSE(input.click(b.object()));
    // A refused click must leave no half of a tap in the queue.
    EXPECT_EQ(input.pendingEventCount(), 0u);
    EXPECT_FALSE(input.click(world.createObject("NotUi")));
}

TEST_F(PointerDeliveryTest, CallbacksMayChangeTheButtonWhileItClicks) {
    int clicks = 0;
    Button& b = button("Button", Vec2(0), {300, 200}, clicks);
    // This callback runs second, after the fixture's counter, and empties the list it is stored in
    // while that list is being called.
    b.addOnClick([&b] {
        b.interactable = false;
        b.clearOnClick();
    });
    int later = 0;
    b.addOnClick([&later] { ++later; });
    input.click(b.object());
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(later, 1);  // the list as it was when the click began
    EXPECT_EQ(b.onClickCount(), 0u);
}

TEST_F(PointerDeliveryTest, EachPointerKeepsItsOwnPress) {
    // A recorder alone is no raycast target, so each half also gets an image for the pointer to
    // hit.
    PointerRecorder& left = widget("L", {0, 0}, {0.5f, 1}, Vec2(0.5f), Vec2(0), Vec2(0))
                                .addComponent<PointerRecorder>();
    left.object().addComponent<ImageWidget>();
    PointerRecorder& right = widget("R", {0.5f, 0}, {1, 1}, Vec2(0.5f), Vec2(0), Vec2(0))
                                 .addComponent<PointerRecorder>();
    right.object().addComponent<ImageWidget>();

    // The halves meet at x 270, so 100 is on the left and 400 on the right. The events are
    // interleaved, and the second pointer lifts first, to show that one release does not end the
    // other's press.
    input.pointerDown({100, 100}, 0);
    input.pointerDown({400, 100}, 1);
    input.pointerMove({120, 100}, 0);
    input.pointerUp({400, 100}, 1);
    input.pointerUp({120, 100}, 0);
    frame();
    EXPECT_EQ(left.kinds(), "dmu");
    EXPECT_EQ(right.kinds(), "du");
    EXPECT_EQ(right.log[0].event.pointerId, 1);
}

TEST_F(PointerDeliveryTest, CancelReleasesWithoutClicking) {
    int clicks = 0;
    Button& b = button("Button", Vec2(0), {300, 200}, clicks);
    // The recorder shares the object with the Button and receives the press as well; one handler
    // accepting it does not hide it from the others there.
    PointerRecorder& rec = b.object().addComponent<PointerRecorder>();
    input.pointerDown(screenOf({0, 0}));
    // Handlers see a cancel as a release, so they can tidy up, but the button must not take it for
    // a click even though the pointer never left it.
    input.pointerCancel();
    frame();
    EXPECT_EQ(rec.kinds(), "du");
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerDeliveryTest, PressedObjectDestroyedBeforeTheReleaseIsForgotten) {
    GameObject& o = image("Doomed", Vec2(0), {300, 200});
    PointerRecorder& rec = o.addComponent<PointerRecorder>();
    input.pointerDown(screenOf({0, 0}));
    // The press must be delivered before the object is destroyed, so that the pointer already has
    // an owner to lose.
    frame();
    EXPECT_EQ(rec.kinds(), "d");
    world.destroy(o);
    frame();  // gone at the end of this frame
    input.pointerMove(screenOf({10, 0}));
    input.pointerUp(screenOf({10, 0}));
    frame();  // must not touch the deleted object (the sanitizers watch this)
    // The recorder reference is dangling by now, so the check goes through the world by path
    // instead.
    EXPECT_EQ(world.find("Canvas/Doomed"), nullptr);
}

}  // namespace
}  // namespace engine::test
