/*
 * Checks how raw SDL input becomes the window's own events, first for the finger slot table alone
 * and then through a real window. The window tests build SDL events by hand, put them on SDL's
 * queue, poll once and compare what comes out, including which events are dropped. Since one
 * window serves the suite, fingers still held at the end of a test would keep their slots in the
 * next, so the tests lift them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "GlTestContext.h"
#include "platform/window/FingerSlots.h"
#include "platform/window/Window.h"

namespace engine::test {
namespace {

// Ids are arbitrary, negative ones included, and slots are handed out from 0. Once 900 lifts, 7
// gets slot 0; 8 then gets 2, because -5 still holds 1. Unknown ids give -1, and clear() forgets
// fingers that are still down.
TEST(FingerSlots, LowestFreeSlotIsReusedAfterALift) {
    FingerSlots s;
    EXPECT_EQ(s.press(900), 0);
    EXPECT_EQ(s.press(-5), 1);
    EXPECT_EQ(s.press(900), 0) << "a repeated down keeps its slot";
    EXPECT_EQ(s.release(900), 0);
    EXPECT_EQ(s.find(900), -1);
    EXPECT_EQ(s.press(7), 0);
    EXPECT_EQ(s.press(8), 2);
    EXPECT_EQ(s.release(12345), -1);
    s.clear();
    EXPECT_EQ(s.find(-5), -1);
}

class WindowEventTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window_ = test::openTestWindow(540, 960, why_).release(); }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    // Draining the queue before each test keeps leftover events out of the exact counts that the
    // tests assert.
    void SetUp() override {
        REQUIRE_GL_WINDOW(window_);
        std::vector<WindowEvent> startup;
        window_->pollEvents(startup);  // the driver's own show/expose/focus events
    }

    // Queues the events in order and returns what a single poll makes of them. SDL_PushEvent
    // returns 1 when an event was queued and 0 when a filter dropped it, so a lost input fails
    // here and not in a later count.
    std::vector<WindowEvent> push(std::initializer_list<SDL_Event> events) {
        for (SDL_Event e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        std::vector<WindowEvent> out;
        window_->pollEvents(out);
        return out;
    }

    static inline Window* window_ = nullptr;
    static inline std::string why_;
};

// SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID in which; the default 0
// stands for an ordinary mouse.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// state is the mask of buttons held during the move, and 0 means hovering.
SDL_Event motion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not as pixels. The default
// touch id only has to differ from SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 3) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode is filled in and the key symbol stays 0, so translation has to go by scancode.
SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// For a size change the two data fields carry the new width and height.
SDL_Event windowEvent(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST_F(WindowEventTest, MouseLeftButtonIsAPointerAndEverythingElseIsNot) {
    // Six events go in and three come out: press, drag and release of the left button. A touch
    // already arrives as finger events, so its mouse copy would count it twice.
    const auto out = push({
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
        motion(15, 25, SDL_BUTTON_LMASK),
        motion(16, 26, 0),                                                           // hover
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1),                    // right button
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID),  // from touch
        mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40),
    });
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, WindowEventType::PointerDown);
    EXPECT_EQ(out[0].pointerId, kMousePointerId);
    EXPECT_FLOAT_EQ(out[0].x, 10);
    EXPECT_FLOAT_EQ(out[0].y, 20);
    EXPECT_EQ(out[1].type, WindowEventType::PointerMove);
    EXPECT_FLOAT_EQ(out[1].x, 15);
    EXPECT_EQ(out[2].type, WindowEventType::PointerUp);
    EXPECT_FLOAT_EQ(out[2].y, 40);
}

TEST_F(WindowEventTest, FingersGetSlotIndicesAndWindowPixelPositions) {
    const auto out = push({
        finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f),
        finger(SDL_FINGERMOTION, 42, 0.2f, 0.1f), finger(SDL_FINGERUP, 7001, 0.5f, 0.5f),
        finger(SDL_FINGERDOWN, 9, 0, 0),                     // takes the freed slot 0
        finger(SDL_FINGERMOTION, 555, 0, 0),                 // unknown finger
        finger(SDL_FINGERDOWN, 1, 0, 0, SDL_MOUSE_TOUCHID),  // the mouse's own echo
    });
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].type, WindowEventType::PointerDown);
    EXPECT_EQ(out[0].pointerId, 0);
    // Fractions are scaled by the 540 by 960 window: 0.5 * 540 = 270 and 0.25 * 960 = 240. The
    // later move to 0.2 gives 108.
    EXPECT_FLOAT_EQ(out[0].x, 270);
    EXPECT_FLOAT_EQ(out[0].y, 240);
    EXPECT_EQ(out[1].pointerId, 1);
    EXPECT_EQ(out[2].type, WindowEventType::PointerMove);
    EXPECT_EQ(out[2].pointerId, 1);
    EXPECT_FLOAT_EQ(out[2].x, 108);
    EXPECT_EQ(out[3].type, WindowEventType::PointerUp);
    EXPECT_EQ(out[3].pointerId, 0);
    EXPECT_EQ(out[4].pointerId, 0);
    // Lifts the two fingers still down, so that later tests on this window start from slot 0.
    push({finger(SDL_FINGERUP, 42, 0, 0), finger(SDL_FINGERUP, 9, 0, 0)});
}

TEST_F(WindowEventTest, KeysWindowAndAppLifecycleTranslate) {
    const auto out = push({
        key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE),
        key(SDL_KEYUP, SDL_SCANCODE_ESCAPE),  // back acts on press only
        key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK),
        key(SDL_KEYDOWN, SDL_SCANCODE_SPACE),
        key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1),  // auto-repeat while held
        key(SDL_KEYUP, SDL_SCANCODE_SPACE),
        key(SDL_KEYDOWN, SDL_SCANCODE_A),
        windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
        windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 400),
        windowEvent(SDL_WINDOWEVENT_MOVED, 5, 5),
        plain(SDL_APP_WILLENTERBACKGROUND),
        plain(SDL_APP_TERMINATING),
        plain(SDL_QUIT),
    });
    using T = WindowEventType;
    // Ten of the fourteen inputs translate. The release of Escape, the repeated Space, the A key
    // and the window move yield nothing.
    const std::vector<T> expected = {
        T::Back,        T::Back,    T::SpaceDown,           T::SpaceUp,     T::FocusLost,
        T::FocusGained, T::Resized, T::WillEnterBackground, T::Terminating, T::QuitRequested};
    // Has to stop the test on a mismatch, because the loop and the checks on out[6], the resize,
    // index by these positions.
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(out[i].type, expected[i]) << "event " << i;
    }
    EXPECT_EQ(out[6].width, 300);
    EXPECT_EQ(out[6].height, 400);
}

TEST_F(WindowEventTest, FocusLossForgetsHeldFingers) {
    push({finger(SDL_FINGERDOWN, 11, 0, 0), finger(SDL_FINGERDOWN, 12, 0, 0),
          windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    const auto out = push({finger(SDL_FINGERUP, 11, 0, 0), finger(SDL_FINGERDOWN, 13, 0, 0)});
    // The count is the real proof. Had the slots survived, lifting 11 would have sent an event and
    // freed slot 0, and 13 would still have landed there.
    ASSERT_EQ(out.size(), 1u) << "a lift after focus loss belongs to no pointer";
    EXPECT_EQ(out[0].pointerId, 0);
    push({finger(SDL_FINGERUP, 13, 0, 0)});
}

TEST_F(WindowEventTest, SizesAreThePortraitDefault) {
    EXPECT_EQ(window_->windowSize().width, 540);
    EXPECT_EQ(window_->windowSize().height, 960);
    // On a high-density display the drawable can have more pixels than the window has units, so
    // these are lower bounds.
    EXPECT_GE(window_->drawableSize().width, 540);
    EXPECT_GE(window_->pixelScale(), 1.0f);
    EXPECT_FALSE(window_->glDescription().empty());
}

}  // namespace
}  // namespace engine::test
