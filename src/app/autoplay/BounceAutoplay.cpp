/*
 * Sets up the chair-mode player for bounce mode and leaves the scanning and throwing to
 * runChairModeAutoplay. What it adds are callbacks: a preference for landings at the first look, a
 * test of the chair's pose and spin during flight, and printers that sort the trials by the second
 * they scored and count slow motion among them. The helpers take a predicate, so the same count
 * serves all landings and the clean ones.
 */
#include "app/autoplay/BounceAutoplay.h"

#include "app/autoplay/ChairModeAutoplay.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "play/InputControl.h"
#include "play/bounce/BounceMode.h"
#include "play/bounce/BounceSlowMotion.h"

namespace tumbleseat {

namespace {

// The looks of the bounce judgement: a clean landing at the first, and the rule that takes a
// chair still up at the last whatever its pose.
constexpr int kFirstLook = 3;
constexpr int kLastLook = 7;

// scoredAfter is already rounded to whole seconds, so equality is enough: a point 3.02 s after the
// release is stored as 3.
bool cleanAtFirstLook(const HoldTrial& t) { return t.landed && t.scoredAfter == kFirstLook; }

// Counts the holds that pass the filter and also had slow motion, so the result can't exceed
// holdsWhere for the same filter.
int slowMotionHolds(const HoldTrials& holds, bool (*which)(const HoldTrial&)) {
    int n = 0;
    for (const auto& h : holds) n += which(h.second) && h.second.slowMotion ? 1 : 0;
    return n;
}

int onCourseHolds(const HoldTrials& holds, bool (*which)(const HoldTrial&)) {
    int n = 0;
    for (const auto& h : holds) n += which(h.second) && h.second.onCourse ? 1 : 0;
    return n;
}

// The chair turned and spinning as the slow-motion trigger wants, wherever it is: a hold that
// never is cannot start slow motion, wherever the trigger stands.
bool onCourseForSlowMotion(const InputControl& in) {
    const auto* body = in.chair->getComponent<engine::RigidBody>();
    // Only the spin about the x axis is passed on, along with the upright angle. A chair without a
    // body is not on course.
    return body && BounceSlowMotion::onCourse(BounceMode::uprightAngle(in.chair->rotation()),
                                              body->angularVelocity().x);
}

int holdsWhere(const HoldTrials& holds, bool (*which)(const HoldTrial&)) {
    int n = 0;
    for (const auto& h : holds) n += which(h.second) ? 1 : 0;
    return n;
}

bool landed(const HoldTrial& t) { return t.landed; }

void printWindowsWhere(std::FILE* f, const char* label, const HoldTrials& trials, int stepMs,
                       const std::function<bool(const HoldTrial&)>& keep) {
    const std::vector<HoldTrials> windows = windowsWhere(trials, keep);
    std::fprintf(f, "; %s", label);
    if (windows.empty()) std::fprintf(f, " none");
    for (const auto& w : windows) {
        // printWindowSpan leaves its bracket open for extra details; there are none here, so it is
        // closed at once.
        printWindowSpan(f, w, stepMs);
        std::fprintf(f, ")");
    }
}

}  // namespace

int runBounceAutoplay(const AutoplayOptions& options, std::FILE* out) {
    ChairModeAutoplay bounce{"bounce", &main::bounceButton, {}, {}, {}, {}};
    bounce.describeWindow = [](std::FILE* f, const HoldTrials& w) {
        // The window holds landed trials only, so the landed filter lets all of them through and a
        // count of 0 means that no hold in it had slow motion.
        if (slowMotionHolds(w, landed) == 0) {
            std::fprintf(f, ", no slow motion");
            return;
        }
        std::fprintf(f, ", slow motion at");
        for (const auto& h : w)
            if (h.second.slowMotion) std::fprintf(f, " %d", h.first);
        std::fprintf(f, " ms");
    };
    const int stepMs = options.stepMs;
    // stepMs is captured by value. The three groups below split landings by scoredAfter without
    // overlap: exactly 3, then 4 to 6, then 7 and more.
    bounce.describeThrow = [stepMs](std::FILE* f, const HoldTrials& trials) {
        printWindowsWhere(f, "clean at 3 s", trials, stepMs, cleanAtFirstLook);
        printWindowsWhere(f, "clean at 4-6 s", trials, stepMs, [](const HoldTrial& t) {
            return t.landed && t.scoredAfter > kFirstLook && t.scoredAfter < kLastLook;
        });
        printWindowsWhere(f, "at 7 s", trials, stepMs, [](const HoldTrial& t) {
            return t.landed && t.scoredAfter >= kLastLook;
        });
        std::fprintf(f, "; slow motion on %d of %d landing holds, %d of %d clean at 3 s",
                     slowMotionHolds(trials, landed), holdsWhere(trials, landed),
                     slowMotionHolds(trials, cleanAtFirstLook),
                     holdsWhere(trials, cleanAtFirstLook));
        std::fprintf(f,
                     "; on course for slow motion (anywhere) on %d landing holds, %d clean at 3 s",
                     onCourseHolds(trials, landed), onCourseHolds(trials, cleanAtFirstLook));
    };
    // A perfect player lands at the first look when it can.
    bounce.preferred = cleanAtFirstLook;
    // Runs inside the forked trials too; its result reaches the report as one bit of the trial's
    // code.
    bounce.onCourse = onCourseForSlowMotion;
    return runChairModeAutoplay(bounce, options, out);
}

}  // namespace tumbleseat
