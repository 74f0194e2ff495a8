// The perfect-player tools' trials, each in a forked copy of the game.
#include <gtest/gtest.h>
#include <sched.h>

#include "app/autoplay/TrialPool.h"

namespace tumbleseat::test {
namespace {

// A trial that changes this process: a forked one must leave it as it was.
int touchedInParent = 0;

TEST(TrialPool, EveryArgumentGetsItsChildsResultAndTheParentIsUntouched) {
    std::vector<int> args;
    for (int i = 0; i < 40; ++i) args.push_back(i * 3);
    const auto results = runForked(args, 4, [](int a) {
        touchedInParent += 1;
        return a % 7;
    });
    ASSERT_EQ(results.size(), args.size());
    for (int a : args) EXPECT_EQ(results.at(a), a % 7) << a;
    EXPECT_EQ(touchedInParent, 0);
}

TEST(TrialPool, AChildThatDiesOrAnswersOutOfRangeIsTold) {
    const auto results = runForked({1, 2, 3}, 2, [](int a) {
        if (a == 2) std::abort();
        return a == 3 ? 1000 : 5;
    });
    EXPECT_EQ(results.at(1), 5);
    EXPECT_EQ(results.at(2), kTrialFailed);
    EXPECT_EQ(results.at(3), kTrialFailed - 1);  // kept clear of the failure code
}

TEST(TrialPool, TheDefaultIsTheProcessorsThisProcessMayUse) {
    EXPECT_EQ(trialsAtOnce(3), 3);
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int narrowed = trialsAtOnce(0);
    sched_setaffinity(0, sizeof saved, &saved);
    EXPECT_EQ(narrowed, 1);
    EXPECT_EQ(trialsAtOnce(0), CPU_COUNT(&saved));
}

}  // namespace
}  // namespace tumbleseat::test
