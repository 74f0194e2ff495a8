#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Touch.h"

namespace engine {

class Button;
class GameObject;

/// Pointer, touch and key input. The front-end (window or automation script) queues events
/// between frames; `onInput`, the first step of a frame, delivers them in the order queued.
/// Components reach it through `world.service<InputSystem>()` once the front-end calls
/// `world.provide<InputSystem>(&input)` and `world.addSystem(input)`; it is not owned by the
/// world and must outlive its registration.
///
/// Delivery of a press: the topmost raycast target under the pointer (later canvases, later
/// siblings and children are on top; only active objects; graphics with `raycastTarget`, and
/// buttons), then up its parents to the first object whose enabled behaviours handle
/// `onPointerDown` (one returns true) or that has a Button. That object takes the press: its
/// behaviours get every drag (each movement, with the movement since the previous event) and
/// the release. A release over the same button clicks it. A press over no widget, or one no
/// object takes, goes nowhere (touches still see it).
///
/// Positions are in screen pixels, origin top-left, y down.
class InputSystem : public EngineSystem {
public:
    // --- queued by the front-end; delivered in the next `onInput`
    /// A press of a pointer that is already down (its release was lost) first ends the old
    /// press, as a cancel would.
    void pointerDown(Vec2 px, int pointerId = kMousePointer);
    /// Ignored unless the pointer is down (no hover).
    void pointerMove(Vec2 px, int pointerId = kMousePointer);
    void pointerUp(Vec2 px, int pointerId = kMousePointer);
    /// The system took the pointer away (focus lost): the touch is Canceled and the pressed
    /// object gets `onPointerCancel` (a release, unless it says otherwise), but no click.
    void pointerCancel(int pointerId = kMousePointer);
    /// Cancels every pointer that is down, or will be once the queued events are delivered.
    void cancelAllPointers();
    /// A key went down (the back key: Escape on desktop, the phone's back button).
    void pressKey(Key key);

    /// The automation script's tap: queues a press and a release at the centre of the
    /// object's widget, with the mouse pointer. False, with a message, when the object has no
    /// widget or is not active.
    bool click(GameObject& object);

    // --- read by behaviours during the frame
    /// Touches held or released in this frame, in the order they were pressed. The mouse
    /// counts as a touch while its button is down. While a press is being delivered, its
    /// touch is already listed (Began). A press and release queued for the same frame show
    /// Began in that frame and Ended in the next.
    int touchCount() const { return int(touches_.size()); }
    /// A Canceled touch at (0, 0), with a message, when the index is out of range.
    Touch touch(int index) const;
    /// The key went down in this frame (true for one frame only).
    [[nodiscard]] bool keyDown(Key key) const;
    /// An event as the front end queued it, for a recorder of the run's input.
    struct Queued {
        enum class Kind { Down, Move, Up, Cancel, Key } kind;
        Vec2 position;
        int pointerId;
        Key key;
    };
    /// Called with every event as it is queued (a click's press and release included); empty:
    /// none.
    void setObserver(std::function<void(const Queued&)> observer) {
        observer_ = std::move(observer);
    }

    /// Events queued for the next frame.
    std::size_t pendingEventCount() const { return queue_.size(); }

    void onInput(World& world) override;
    void onSceneUnloading(World& world) override;

private:
    enum class EventType { Down, Move, Up, Cancel, Key };
    std::function<void(const Queued&)> observer_;
    struct Event {
        EventType type;
        Vec2 position;
        int pointerId;
        Key key;
    };
    /// A pointer that is down.
    struct Press {
        std::uint64_t targetId = 0;  // the object that took the press; 0: none
        Vec2 pressPosition{0.0f};
        Vec2 lastPosition{0.0f};
    };
    struct TouchState {
        Touch touch;
        // A release in the frame of the press is shown in the next frame, so that the frame
        // of the press still sees the touch Began.
        std::optional<TouchPhase> pendingEnd;
    };

    void advanceTouches();
    void handleDown(World& world, const Event& e);
    void handleMove(World& world, const Event& e);
    void handleUp(World& world, const Event& e, bool cancelled);
    void endTouch(int pointerId, Vec2 position, TouchPhase phase);
    TouchState* findTouch(int pointerId);
    Button* buttonUnder(World& world, Vec2 px) const;

    std::vector<Event> queue_;
    std::map<int, Press> presses_;
    std::vector<TouchState> touches_;
    std::vector<Key> keysDown_;
};

}  // namespace engine
