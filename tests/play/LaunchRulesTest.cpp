// The numbers behind a stack throw: the release impulse by score and the angular drag that
// each landing adds to the next chair.
#include <gtest/gtest.h>

#include "play/stack/StackMode.h"

namespace tumbleseat::test {
namespace {

TEST(StackImpulse, GrowsWithTheScoreTowardItsCeiling) {
    const struct {
        int score;
        float impulse;
    } cases[] = {{0, 0.2175f},  {4, 1.0704f},  {9, 2.0989f},
                 {19, 4.0365f}, {49, 9.0003f}, {99, 15.0333f}};
    for (const auto& c : cases)
        EXPECT_NEAR(StackMode::stackImpulse(0.195f, c.score), c.impulse, 1e-3f)
            << "score " << c.score;
}

TEST(StackImpulse, ScalesWithTheUpForce) {
    EXPECT_NEAR(StackMode::stackImpulse(0.39f, 9), 2 * 2.0989f, 2e-3f);
    EXPECT_FLOAT_EQ(StackMode::stackImpulse(0.0f, 9), 0.0f);
}

TEST(AngularDrag, AddsUpOverTheLandingsAsTheStepsSay) {
    // Accumulated as the stack does it, one landing at a time, in float.
    const struct {
        int landings;
        float drag;
    } cases[] = {{10, 0.022f},  {39, 0.312f},  {49, 0.64575f},
                 {59, 0.6621f}, {69, 0.7266f}, {100, 0.75295f}};
    float drag = 0;
    int s = 0;
    for (const auto& c : cases) {
        while (s < c.landings) {
            ++s;
            drag += float(s) * StackMode::angularDragStep(s);
        }
        EXPECT_NEAR(drag, c.drag, 1e-4f) << "after " << c.landings << " landings";
    }
}

}  // namespace
}  // namespace tumbleseat::test
