/*
 * Carries out a script's steps on a Runtime with no window. Positions arrive as fractions of the
 * screen and toPixels scales them for the InputSystem, while queue passes its events on unscaled.
 * Time moves only through frameOf, which tells the recorder about a frame and then runs it. The
 * host keeps a reference to the runtime, so the runtime must outlive it.
 */
#include "app/runtime/HeadlessHost.h"

#include "app/runtime/Runtime.h"
#include "app/script/Operand.h"
#include "app/script/Quote.h"
#include "app/script/Recorder.h"
#include "platform/ui/UiHitTest.h"

namespace tumbleseat {

HeadlessHost::HeadlessHost(Runtime& runtime,
                           std::function<bool(const engine::GameObject*)> isPlayArea)
    : runtime_(runtime), isPlayArea_(std::move(isPlayArea)) {}

engine::World& HeadlessHost::world() { return runtime_.world(); }

bool HeadlessHost::frame() { return frameOf(1.0 / 60.0); }

// Recorded before it runs, with the screen size it runs at, so a setScreen call shows up in the
// next recorded frame. False means quitting was requested; the frame has still run in full.
bool HeadlessHost::frameOf(double seconds) {
    const engine::Display& d = runtime_.display();
    if (Recorder* r = recorder()) r->frame(seconds, d.width, d.height);
    runtime_.world().runFrame(seconds);
    return !runtime_.world().quitRequested();
}

// Positions here are already pixels, and the pointer's id is kept, so several fingers stay apart.
void HeadlessHost::queue(const engine::InputSystem::Queued& e) {
    using K = engine::InputSystem::Queued::Kind;
    engine::InputSystem& input = runtime_.input();
    switch (e.kind) {
        case K::Down:
            input.pointerDown(e.position, e.pointerId);
            break;
        case K::Move:
            input.pointerMove(e.position, e.pointerId);
            break;
        case K::Up:
            input.pointerUp(e.position, e.pointerId);
            break;
        case K::Cancel:
            input.pointerCancel(e.pointerId);
            break;
        case K::Key:
            input.pressKey(e.key);
            break;
    }
}

bool HeadlessHost::setScreen(int width, int height) {
    runtime_.display().width = width;
    runtime_.display().height = height;
    return true;
}

// On a 540x960 display (0.5, 0.45) becomes (270, 432). The size is read at each call, so a resize
// counts at once.
engine::Vec2 HeadlessHost::toPixels(engine::Vec2 f) const {
    const engine::Display& d = runtime_.display();
    return {f.x * float(d.width), f.y * float(d.height)};
}

void HeadlessHost::pointerDown(engine::Vec2 at) { runtime_.input().pointerDown(toPixels(at)); }
void HeadlessHost::pointerMove(engine::Vec2 at) { runtime_.input().pointerMove(toPixels(at)); }
void HeadlessHost::pointerUp(engine::Vec2 at) { runtime_.input().pointerUp(toPixels(at)); }
void HeadlessHost::keyBack() { runtime_.input().pressKey(engine::Key::Back); }

std::optional<engine::Vec2> HeadlessHost::playAreaPoint() {
    // From the middle of the screen outward, the first point where the play area is on top.
    for (int ring = 0; ring < 10; ++ring)
        for (int dy = -ring; dy <= ring; ++dy)
            for (int dx = -ring; dx <= ring; ++dx) {
                // Keeps only the rim of the square, as the inside was tried by smaller rings: ring
                // 2 tests 16 of its 25 points.
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const engine::Vec2 f(0.5f + 0.05f * float(dx), 0.45f + 0.05f * float(dy));
                if (f.x < 0 || f.x > 1 || f.y < 0 || f.y > 1) continue;
                const engine::GameObject* hit =
                    engine::raycastUi(runtime_.world(), runtime_.display(), toPixels(f));
                // The hit may be null where no widget lies, and the predicate must accept that.
                // The fraction is returned, not pixels, because pointerDown scales it itself.
                if (isPlayArea_(hit)) return f;
            }
    return std::nullopt;
}

// Returns nothing on success, otherwise the reason for the failure.
std::optional<std::string> HeadlessHost::tap(const std::string& path) {
    const ObjectLookup found = readObject(runtime_.world(), path);
    if (!found.object) return found.error;
    if (!runtime_.input().click(*found.object))
        return "cannot tap '" + printable(path) + "' (inactive, or not a widget)";
    return std::nullopt;
}

StepResult HeadlessHost::screenshot(const std::string&) {
    // Answers true with a note, so one script can serve both kinds of run.
    return {true, "skipped: headless runs draw nothing (run with a window to take screenshots)"};
}

engine::LocalAds* HeadlessHost::ads() { return &runtime_.ads(); }

bool HeadlessHost::setSignInFails(bool fails) {
    // The setting must change first, since the sign-in below has to meet the new value.
    runtime_.setSignInFails(fails);
    // The game signs in when its scene starts; the setting must also hold for the player it
    // already signed in.
    runtime_.gameServices().authenticate({});
    return true;
}

engine::Clock* HeadlessHost::scriptClock() { return &runtime_.world().clock(); }

const engine::Display* HeadlessHost::display() { return &runtime_.display(); }

bool HeadlessHost::advanceLocalClock(double seconds) {
    runtime_.world().clock().advanceLocalClock(seconds);
    return true;
}

}  // namespace tumbleseat
