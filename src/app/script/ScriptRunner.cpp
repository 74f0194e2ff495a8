/*
 * Plays a parsed script against a host, one command at a time, and turns the outcome into an exit
 * code. The first command with a nonzero code ends the script. Commands that take time run the
 * host's frames, and the event log is polled after each of those frames. Commands that change the
 * run outside its input also hand a script line to the recorder, if there is one. Once the game
 * quits, the frame loops stop and the next command is not started.
 */
#include "app/script/ScriptRunner.h"

#include <cmath>

#include "app/script/EventLog.h"
#include "app/script/Expression.h"
#include "app/script/Quote.h"
#include "app/script/Recorder.h"
#include "app/script/ScriptHost.h"
#include "app/script/SetCommand.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/graphics/Display.h"
#include "platform/services/LocalAds.h"

namespace tumbleseat {

namespace {
constexpr double kFramesPerSecond = 60.0;
// Rounds to the nearest whole frame: 0.5 s gives 30, 0.01 s (0.6 of a frame) gives 1, and 0.008 s
// (0.48) gives none.
long framesFor(double seconds) { return std::lround(seconds * kFramesPerSecond); }

// Any name but the two tested here means Back, so "back" needs no test of its own.
engine::Key keyNamed(const std::string& name) {
    if (name == "confirm") return engine::Key::Confirm;
    if (name == "sound") return engine::Key::SoundSwitch;
    return engine::Key::Back;
}

// What a recording writes for a command that changes the run outside its input.
std::string exactly(double v) {
    char buf[40];
    // Seventeen significant digits are enough for a double to read back as the same value; 0.1 is
    // written 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// A state as a script line quotes it, so that a recording gives it back whatever it holds.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        // A raw newline would split the recorded command over two lines, and a bare quote would
        // end the string early, so a"b becomes "a\"b".
        if (ch == '\n')
            out += "\\n";
        else if (ch == '\t')
            out += "\\t";
        else if (ch == '"' || ch == '\\')
            out += std::string("\\") + ch;
        else
            out += ch;
    }
    return out + "\"";
}

// Each child: its name, its position among its parent's children, its active flag, the classes
// of its components and, for a widget, its rectangle on the screen in fractions (as `press`
// takes them), so a script can find where to tap.
nlohmann::json describeChildren(const engine::GameObject& o, const engine::Display* display) {
    // Made an array explicitly: a default json value is null, and an object without children
    // should list as [].
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        const engine::GameObject& child = *o.child(i);
        nlohmann::json classes = nlohmann::json::array();
        for (const auto& component : child.components()) classes.push_back(component->typeName());
        nlohmann::json entry = {{"name", printable(child.name())},
                                {"index", i},
                                {"active", child.activeInHierarchy()},
                                {"classes", classes}};
        // The key is left out, not set to null, when there is no display or the child has no
        // rectangle.
        if (const auto r = display ? screenRect(child, *display) : std::nullopt)
            entry["rect"] = {r->x, r->y, r->z, r->w};
        children.push_back(entry);
    }
    return children;
}
}  // namespace

// A count of zero or less runs nothing and only reports whether the game is still running. The
// frame that quits is polled too, so the log still gets what happened in it.
bool ScriptRunner::frames(long count) {
    for (long i = 0; i < count && !quit_; ++i) {
        if (!host_.frame()) quit_ = true;
        log_.poll(host_.world());
    }
    return !quit_;
}

// Callers come here after the change has been made, so a refused command does not get into the
// recording.
void ScriptRunner::note(const std::string& command) {
    if (Recorder* r = host_.recorder()) r->command(command);
}

// Returns the exit code 2 itself, so that a command can report and stop in one return statement.
int ScriptRunner::scriptError(const ScriptCommand& c, const std::string& why) {
    // `why` may carry script text; it is quoted where it is made, and cut here once more.
    const std::string shown = printable(why, 2 * kEchoLimit);
    log_.write("scriptError", {{"line", c.line}, {"message", shown}});
    std::fprintf(stderr, "script line %d: %s\n", c.line, shown.c_str());
    return 2;
}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    // Gives the log a look at the world before the first command touches it.
    log_.poll(host_.world());
    for (const auto& c : commands) {
        // A quit is not a failure, hence 0. The line logged is that of the first command not run;
        // a quit during the last command leaves no such entry.
        if (quit_) {
            log_.write("quit", {{"line", c.line}});
            return 0;
        }
        if (int code = runOne(c); code != 0) return code;
    }
    return 0;
}

int ScriptRunner::runOne(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Frames:
            // The result can be ignored here: quit_ stays set and run tests it before the next
            // command.
            frames(long(c.a));
            break;
        case K::Wait:
            frames(framesFor(c.a));
            break;
        case K::Until: {
            // The expression is read before each frame and once after the last: a timeout of 2 s
            // allows 120 frames and 121 readings, and a timeout of 0 reads once without running a
            // frame.
            const long limit = framesFor(c.a);
            const CompiledExpression expression(c.text);
            for (long i = 0;; ++i) {
                const Evaluation ev = expression.evaluate(host_.world(), fields_);
                if (!ev.ok) return scriptError(c, ev.error);
                if (ev.holds) break;
                // The limit is tested first, so no frame runs after the last reading. A game that
                // quits while waiting ends here as well, with code 1.
                if (i >= limit || !frames(1)) {
                    log_.write("untilTimedOut", {{"line", c.line},
                                                 {"expression", printable(c.text)},
                                                 {"seen", printable(ev.seen)}});
                    std::fprintf(stderr, "script line %d: until %s timed out after %g s (saw %s)\n",
                                 c.line, printable(c.text).c_str(), c.a,
                                 printable(ev.seen).c_str());
                    return 1;
                }
            }
            break;
        }
        case K::Press:
            // Kept because drag is relative to it and release carries no position of its own. No
            // frame runs here; that is left to the commands that follow.
            pointer_ = {float(c.a), float(c.b)};
            host_.pointerDown(pointer_);
            pressed_ = true;
            break;
        case K::Drag:
            // Moves add up without clamping: a press at 0.5 0.5 and a drag of 0.1 -0.2 lead to 0.6
            // 0.3.
            pointer_ += engine::Vec2(float(c.a), float(c.b));
            host_.pointerMove(pointer_);
            break;
        case K::Release:
            host_.pointerUp(pointer_);
            pressed_ = false;
            break;
        case K::Hold: {
            const auto at = host_.playAreaPoint();
            if (!at) return scriptError(c, "no uncovered point of the play area to press");
            pointer_ = *at;
            host_.pointerDown(pointer_);
            // The press is delivered in the next frame, the release in the frame after the hold.
            frames(framesFor(c.a) + 1);
            // hold 0.5 runs 31 frames before this release and one after it, 32 in all.
            host_.pointerUp(pointer_);
            frames(1);
            break;
        }
        case K::Tap:
            if (auto err = host_.tap(c.text)) return scriptError(c, *err);
            frames(1);
            break;
        case K::Key:
            // The event waits for the next frame, so one is run at once and the following command
            // sees the key's effect.
            host_.queue({engine::InputSystem::Queued::Kind::Key, {}, 0, keyNamed(c.text)});
            frames(1);
            break;
        case K::Seed:
            break;  // the session starts the run with it
        case K::Screen:
            if (!host_.setScreen(int(c.a), int(c.b)))
                return scriptError(c, "screen is set only in headless runs");
            break;
        case K::Input: {
            using Q = engine::InputSystem::Queued;
            // Starts as Down, so "down" needs no test below. The key given here matters only if
            // the kind becomes Key.
            Q e{Q::Kind::Down, engine::Vec2(float(c.a), float(c.b)), c.id, engine::Key::Back};
            if (c.text == "move") e.kind = Q::Kind::Move;
            if (c.text == "up") e.kind = Q::Kind::Up;
            if (c.text == "cancel") e.kind = Q::Kind::Cancel;
            // A prefix test: "key sound" passes, and dropping its first four characters leaves
            // "sound".
            if (c.text.rfind("key ", 0) == 0) {
                e.kind = Q::Kind::Key;
                e.key = keyNamed(c.text.substr(4));
            }
            // Unlike the key command, this runs no frame, so several events can be queued for the
            // same one.
            host_.queue(e);
            break;
        }
        case K::Step:
            // Repeats the loop of frames() because each frame here has a length of its own, which
            // frames() cannot pass on.
            for (int i = 0; i < c.id && !quit_; ++i) {
                if (!host_.frameOf(c.a)) quit_ = true;
                log_.poll(host_.world());
            }
            break;
        case K::Print: {
            const Reading r = evaluateValue(host_.world(), c.text, fields_);
            if (!r.value) return scriptError(c, r.error);
            log_.write(
                "print",
                {{"line", c.line}, {"expression", printable(c.text)}, {"value", toJson(*r.value)}});
            break;
        }
        case K::Expect: {
            // Read once, without running a frame. An expression that cannot be read is a script
            // error (2); one that reads but does not hold is a failed check (1).
            const Evaluation ev = CompiledExpression(c.text).evaluate(host_.world(), fields_);
            if (!ev.ok) return scriptError(c, ev.error);
            if (!ev.holds) {
                log_.write("expectFailed", {{"line", c.line},
                                            {"expression", printable(c.text)},
                                            {"seen", printable(ev.seen)}});
                std::fprintf(stderr, "script line %d: expect %s failed (saw %s)\n", c.line,
                             printable(c.text).c_str(), printable(ev.seen).c_str());
                return 1;
            }
            break;
        }
        case K::Screenshot: {
            const StepResult shot = host_.screenshot(c.text);
            // Logged before the result is tested, so that the reason for a failure is in the log
            // too.
            log_.write("screenshot", {{"line", c.line},
                                      {"file", printable(c.text)},
                                      {"result", printable(shot.message)}});
            if (!shot.ok) {
                std::fprintf(stderr, "script line %d: screenshot %s failed: %s\n", c.line,
                             printable(c.text).c_str(), printable(shot.message).c_str());
                return 1;
            }
            break;
        }
        case K::Clock: {
            engine::Clock* clock = host_.scriptClock();
            if (!clock) return scriptError(c, "the clock is set only in headless runs");
            if (c.text == "freeze") {
                clock->freezeLocalClock();
                log_.write("clock", {{"frozen", true}});
                note("clock freeze");
            } else if (c.text == "=") {
                clock->setLocalTicks(c.ticks);
                log_.write("clock", {{"setTicks", c.ticks}});
                // Ticks stay integers all the way: a double is exact for every whole number only
                // up to 2^53.
                note("clock =" + std::to_string(c.ticks));
            } else {
                // The sign is in the text and the amount in a: "-" with 90 moves the clock by -90,
                // and the note joins the two again as "clock -90".
                const double by = c.text == "-" ? -c.a : c.a;
                clock->advanceLocalClock(by);
                log_.write("clock", {{"advancedSeconds", by}});
                note("clock " + c.text + exactly(c.a));
            }
            break;
        }
        case K::TimeScale:
            host_.world().clock().setTimeScale(float(c.a));
            log_.write("timeScale", {{"value", c.a}});
            // Records the double, which a replay narrows to the same float as above.
            note("timescale " + exactly(c.a));
            break;
        case K::List: {
            const ObjectLookup found = readObject(host_.world(), c.text);
            if (!found.object) return scriptError(c, found.error);
            log_.write("list", {{"line", c.line},
                                {"path", printable(c.text)},
                                {"children", describeChildren(*found.object, host_.display())}});
            break;
        }
        case K::Ads: {
            engine::LocalAds* ads = host_.ads();
            if (!ads) return scriptError(c, "this run has no local advertising provider");
            if (c.text == "event") {
                ads->deliverEvent(c.target);
                note("ads event " + quoted(c.target));
            } else if (c.text == "fetch-delay") {
                ads->setFetchDelay(c.b);
                note("ads fetch-delay " + exactly(c.b));
            } else if (auto mode = engine::parseAdsMode(c.text)) {
                ads->setMode(*mode);
                note("ads " + c.text);
            }
            break;
        }
        case K::Set: {
            // The result is dereferenced below, so the text has to be one of the names
            // setPropertyNamed knows.
            const auto property = setPropertyNamed(c.text);
            if (auto why = setObjectProperty(host_.world(), c.target, *property, c.vector))
                return scriptError(c, *why);
            const std::string member =
                property == SetProperty::Velocity || property == SetProperty::AngularVelocity
                    ? "body." + c.text
                    : c.text;
            // No line number: a replay writes the same event from its own line.
            log_.write("set", {{"target", printable(c.target)},
                               {"property", member},
                               {"value", {c.vector.x, c.vector.y, c.vector.z}}});
            // The target goes in as it stands, not through printable as in the log, since a replay
            // must find the same object by it. Components are floats widened to double, so 0.1f is
            // written 0.10000000149011612 and narrows back to the same float.
            note("set " + c.target + "." + member + " (" + exactly(c.vector.x) + ", " +
                 exactly(c.vector.y) + ", " + exactly(c.vector.z) + ")");
            break;
        }
        case K::SignIn:
            if (!host_.setSignInFails(c.text == "fails"))
                return scriptError(c, "this run's game services are not the local ones");
            log_.write("signIn", {{"fails", c.text == "fails"}});
            note("signin " + c.text);
            break;
    }
    return 0;
}

}  // namespace tumbleseat
