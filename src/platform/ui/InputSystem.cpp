/*
 * Queues pointer and key events as they arrive and delivers them in onInput, once per input step.
 * A press stores in presses_ the id of the object that took it, and later moves and the release go
 * to that object wherever the pointer is by then. The id is looked up again for each event, and
 * when no object is found nothing is delivered. Beside this, touches_ and keysDown_ hold the state
 * that game code polls, and each step brings them up to date before it handles new events.
 */
#include "platform/ui/InputSystem.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiLayout.h"

namespace engine {

namespace {

using Handler = bool (Behaviour::*)(const PointerEvent&);

// Every enabled behaviour of the object gets the event; true when one handled it.
bool deliver(GameObject& object, Handler handler, const PointerEvent& event) {
    bool handled = false;
    // The enabled check comes just before each call, so a behaviour switched off by an earlier one
    // in the list is skipped.
    for (Behaviour* b : object.getComponents<Behaviour>())
        if (b->isActiveAndEnabled() && (b->*handler)(event)) handled = true;
    return handled;
}

}  // namespace

// ---------------------------------------------------------------- queueing

void InputSystem::pointerDown(Vec2 px, int pointerId) {
    // Key::Back only fills the field, since onInput reads the key of Key events alone. The
    // observer hears of the event when it is queued, not when it is delivered.
    queue_.push_back({EventType::Down, px, pointerId, Key::Back});
    if (observer_) observer_({Queued::Kind::Down, px, pointerId, Key::Back});
}

void InputSystem::pointerMove(Vec2 px, int pointerId) {
    queue_.push_back({EventType::Move, px, pointerId, Key::Back});
    if (observer_) observer_({Queued::Kind::Move, px, pointerId, Key::Back});
}

void InputSystem::pointerUp(Vec2 px, int pointerId) {
    queue_.push_back({EventType::Up, px, pointerId, Key::Back});
    if (observer_) observer_({Queued::Kind::Up, px, pointerId, Key::Back});
}

void InputSystem::pointerCancel(int pointerId) {
    queue_.push_back({EventType::Cancel, Vec2(0.0f), pointerId, Key::Back});
    if (observer_) observer_({Queued::Kind::Cancel, Vec2(0.0f), pointerId, Key::Back});
}

void InputSystem::cancelAllPointers() {
    // Works out which pointers will be down once the queue has run, by replaying it over the
    // current presses. With pointer 1 held and Up 1, Down 2 queued, the list goes from {1} to {}
    // to {2}, so only 2 is cancelled.
    std::vector<int> down;
    for (const auto& [id, press] : presses_) down.push_back(id);
    // Presses still queued count too: their cancel follows them in the queue.
    for (const Event& e : queue_) {
        if (e.type == EventType::Down &&
            std::find(down.begin(), down.end(), e.pointerId) == down.end())
            down.push_back(e.pointerId);
        if ((e.type == EventType::Up || e.type == EventType::Cancel))
            down.erase(std::remove(down.begin(), down.end(), e.pointerId), down.end());
    }
    // The ids are collected first because pointerCancel appends to queue_, which must not grow
    // while it is being walked.
    for (int id : down) pointerCancel(id);
}

void InputSystem::pressKey(Key key) {
    queue_.push_back({EventType::Key, Vec2(0.0f), 0, key});
    if (observer_) observer_({Queued::Kind::Key, Vec2(0.0f), 0, key});
}

bool InputSystem::click(GameObject& object) {
    if (!object.activeInHierarchy()) {
        std::fprintf(stderr, "InputSystem: cannot click '%s': it is not active\n",
                     object.path().c_str());
        return false;
    }
    const std::optional<Vec2> centre = widgetCenter(object);
    if (!centre) return false;
    // The pair goes through the same hit test as a real pointer in the next input step. A true
    // result therefore means queued, not that this object received the click.
    pointerDown(*centre, kMousePointer);
    pointerUp(*centre, kMousePointer);
    return true;
}

// ---------------------------------------------------------------- queries

Touch InputSystem::touch(int index) const {
    if (index < 0 || index >= touchCount()) {
        std::fprintf(stderr, "InputSystem: no touch %d (%d touches)\n", index, touchCount());
        return Touch{};
    }
    return touches_[std::size_t(index)].touch;
}

bool InputSystem::keyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

// ---------------------------------------------------------------- the frame's input step

void InputSystem::onInput(World& world) {
    // Runs before new events are handled, so the phases left by the previous step have stayed
    // readable until now.
    advanceTouches();
    keysDown_.clear();
    // Events queued while these are delivered (a behaviour's tap) wait for the next frame.
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& e : events) {
        switch (e.type) {
            case EventType::Down:
                handleDown(world, e);
                break;
            case EventType::Move:
                handleMove(world, e);
                break;
            case EventType::Up:
                handleUp(world, e, false);
                break;
            case EventType::Cancel:
                handleUp(world, e, true);
                break;
            case EventType::Key:
                keysDown_.push_back(e.key);
                break;
        }
    }
}

// The entries are kept with target 0, so a later release still ends the touch but reaches no
// object.
void InputSystem::onSceneUnloading(World&) {
    // The pressed objects go with the scene; the fingers stay down until they lift.
    for (auto& [id, press] : presses_) press.targetId = 0;
}

void InputSystem::advanceTouches() {
    // Finished touches go before pending ends are applied below, so an end that was held back
    // still shows for one full step.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const TouchState& t) {
                                      return t.touch.phase == TouchPhase::Ended ||
                                             t.touch.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (TouchState& t : touches_) {
        t.touch.delta = Vec2(0.0f);
        // A tap whose Down and Up arrive in one step reads Began in that step, Ended in the next,
        // and is removed in the one after.
        t.touch.phase = t.pendingEnd.value_or(TouchPhase::Stationary);
        t.pendingEnd.reset();
    }
}

InputSystem::TouchState* InputSystem::findTouch(int pointerId) {
    for (TouchState& t : touches_)
        if (t.touch.fingerId == pointerId) return &t;
    return nullptr;
}

void InputSystem::endTouch(int pointerId, Vec2 position, TouchPhase phase) {
    TouchState* t = findTouch(pointerId);
    if (!t) return;
    // Deltas add up over a step: a move from 10 to 14 and a release at 15 give 4 + 1 = 5.
    t->touch.delta += position - t->touch.position;
    t->touch.position = position;
    // Began must stay visible for its own step, so an end that arrives in the same step waits in
    // pendingEnd.
    if (t->touch.phase == TouchPhase::Began)
        t->pendingEnd = phase;
    else
        t->touch.phase = phase;
}

Button* InputSystem::buttonUnder(World& world, Vec2 px) const {
    // The hit may be a child of the button, such as its label, so the button is looked for up the
    // tree.
    GameObject* hit = raycastUi(world, uiDisplay(world), px);
    return hit ? hit->getComponentInParent<Button>() : nullptr;
}

void InputSystem::handleDown(World& world, const Event& e) {
    if (auto it = presses_.find(e.pointerId); it != presses_.end()) {
        std::fprintf(stderr, "InputSystem: pointer %d pressed again without a release\n",
                     e.pointerId);
        // The old press is cancelled before its entry is overwritten. Without this its target
        // would never hear the end, and a held button would stay pressed.
        handleUp(world, {EventType::Cancel, it->second.lastPosition, e.pointerId, Key::Back}, true);
    }
    // The earlier touch of this finger may still be listed as ended. It is dropped because
    // findTouch returns the first match and must find the new one.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(),
                       [&](const TouchState& t) { return t.touch.fingerId == e.pointerId; }),
        touches_.end());
    touches_.push_back({Touch{e.pointerId, e.position, Vec2(0.0f), TouchPhase::Began}, {}});

    Press press;
    press.pressPosition = press.lastPosition = e.position;
    const PointerEvent event{e.position, Vec2(0.0f), e.position, e.pointerId};
    GameObject* hit = raycastUi(world, uiDisplay(world), e.position);
    const Canvas* root = hit ? rootCanvasOf(*hit) : nullptr;
    // The press climbs from the hit object towards the root until a behaviour handles it or an
    // object has a Button. A button stops it even when no behaviour handled it and even when not
    // interactable. The root canvas's own object is the last one tried.
    for (GameObject* o = hit; o; o = o->parent()) {
        const bool handled = deliver(*o, &Behaviour::onPointerDown, event);
        Button* button = o->getComponent<Button>();
        if (handled || button) {
            press.targetId = o->id();
            if (button) button->setPressed(true);
            break;
        }
        if (root && &root->object() == o) break;  // the press does not leave its canvas
    }
    // Stored even when nothing took the press: target 0 delivers nothing, but moves and the
    // release still need the entry to update the touch.
    presses_[e.pointerId] = press;
}

void InputSystem::handleMove(World& world, const Event& e) {
    auto it = presses_.find(e.pointerId);
    // A pointer that is not down, such as a hovering mouse, has no entry and its moves are
    // dropped.
    if (it == presses_.end()) return;
    const Vec2 delta = e.position - it->second.lastPosition;
    it->second.lastPosition = e.position;
    const Press press = it->second;
    if (TouchState* t = findTouch(e.pointerId)) {
        t->touch.delta += delta;
        t->touch.position = e.position;
        // Only Stationary becomes Moved, so a finger that goes down and moves in one step still
        // reads Began.
        if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
    }
    if (delta == Vec2(0.0f)) return;
    GameObject* target = press.targetId ? world.objectById(press.targetId) : nullptr;
    if (!target) return;
    deliver(*target, &Behaviour::onPointerDrag,
            PointerEvent{e.position, delta, press.pressPosition, e.pointerId});
    // Sliding off the button clears its pressed look and sliding back restores it, while the press
    // stays with the same target throughout.
    if (Button* button = target->getComponent<Button>())
        button->setPressed(buttonUnder(world, e.position) == button);
}

void InputSystem::handleUp(World& world, const Event& e, bool cancelled) {
    auto it = presses_.find(e.pointerId);
    if (it == presses_.end()) return;
    // Copied because the entry is erased next, before any handler runs, so the pointer already
    // counts as released during delivery.
    const Press press = it->second;
    presses_.erase(it);
    // A queued cancel carries position (0, 0), so the last known position is used in its place.
    const Vec2 position = cancelled ? press.lastPosition : e.position;
    endTouch(e.pointerId, position, cancelled ? TouchPhase::Canceled : TouchPhase::Ended);
    GameObject* target = press.targetId ? world.objectById(press.targetId) : nullptr;
    if (!target) return;
    Button* button = target->getComponent<Button>();
    if (button) button->setPressed(false);
    deliver(
        *target, cancelled ? &Behaviour::onPointerCancel : &Behaviour::onPointerUp,
        PointerEvent{position, position - press.lastPosition, press.pressPosition, e.pointerId});
    // A click needs the release over the button that took the press; pressing one and releasing
    // over another clicks neither. The hit test runs after the handlers above.
    if (!cancelled && button && buttonUnder(world, position) == button) button->click();
}

}  // namespace engine
