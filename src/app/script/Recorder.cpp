/*
 * Turns a run into lines of script text written straight to the output file. Frames are not
 * written as they come: equal ones are counted, and the count goes out as one line when the length
 * or screen changes, or when an input, a command or finish needs its own place after them. That
 * flush before other output keeps the lines in the order things happened. begin does not flush, so
 * it has to come first.
 */
#include "app/script/Recorder.h"

namespace tumbleseat {

namespace {
// Compared exactly: a frame of this very double is written as `frames`, and one that differs in
// the last bit as `step` with its length.
constexpr double kSixtieth = 1.0 / 60.0;

const char* keyName(engine::Key key) {
    switch (key) {
        case engine::Key::Back:
            return "back";
        case engine::Key::Confirm:
            return "confirm";
        case engine::Key::SoundSwitch:
            return "sound";
    }
    return "back";
}
}  // namespace

void Recorder::begin(std::uint64_t seed, std::int64_t localTicks) {
    std::fprintf(out_,
                 "# A recorded run: replay it with tumbleseat --headless --script FILE\n"
                 "seed %llu clock %lld\n",
                 static_cast<unsigned long long>(seed), static_cast<long long>(localTicks));
}

void Recorder::input(const engine::InputSystem::Queued& e) {
    flushFrames();
    using K = engine::InputSystem::Queued::Kind;
    // %.9g writes a float so that reading it back gives the same float.
    switch (e.kind) {
        case K::Down:
        case K::Move:
        case K::Up:
            std::fprintf(out_, "input %s %.9g %.9g %d\n",
                         e.kind == K::Down   ? "down"
                         : e.kind == K::Move ? "move"
                                             : "up",
                         double(e.position.x), double(e.position.y), e.pointerId);
            break;
        case K::Cancel:
            std::fprintf(out_, "input cancel %d\n", e.pointerId);
            break;
        case K::Key:
            std::fprintf(out_, "input key %s\n", keyName(e.key));
            break;
    }
}

void Recorder::command(const std::string& line) {
    flushFrames();
    std::fprintf(out_, "%s\n", line.c_str());
}

void Recorder::frame(double seconds, int width, int height) {
    if (width != width_ || height != height_) {
        flushFrames();
        std::fprintf(out_, "screen %d %d\n", width, height);
        width_ = width;
        height_ = height;
    }
    // The old run must go out before its length is overwritten: after three frames of 0.5 s, one
    // of 0.25 s first writes `step 0.5 3`.
    if (runFrames_ > 0 && seconds != runSeconds_) flushFrames();
    runSeconds_ = seconds;
    ++runFrames_;
}

void Recorder::flushFrames() {
    if (runFrames_ == 0) return;
    if (runSeconds_ == kSixtieth)
        std::fprintf(out_, "frames %ld\n", runFrames_);
    else  // %.17g: the same double when read back
        std::fprintf(out_, "step %.17g %ld\n", runSeconds_, runFrames_);
    runFrames_ = 0;
}

bool Recorder::finish() {
    flushFrames();
    // The error flag stays set on the stream, so this also reports a write that failed earlier in
    // the run.
    return std::fflush(out_) == 0 && !std::ferror(out_);
}

}  // namespace tumbleseat
