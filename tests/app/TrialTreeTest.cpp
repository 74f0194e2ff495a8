// Trials forked along a shared path: leaves from branches, their results back at the root.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/autoplay/TrialPool.h"
#include "app/autoplay/TrialTree.h"

namespace tumbleseat::test {
namespace {

int steps = 0;  // the path a branch has played, changed only in forked processes

TEST(TrialTree, EachLeafPlaysOnFromWhereItsBranchWasWhenItForked) {
    TrialTree tree(3, 2 * 5);
    runForked({0, 1}, 2, [&](int branch) {
        for (int k = 0; k < 5; ++k) {
            steps += branch + 1;
            tree.fork(std::size_t(branch * 5 + k), [&] { return ++steps * 10 + branch; });
        }
        tree.waitForLeaves();
        return 0;
    });
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(tree.result(std::size_t(k)), (k + 2) * 10) << k;
        EXPECT_EQ(tree.result(std::size_t(5 + k)), (2 * (k + 1) + 1) * 10 + 1) << k;
    }
    EXPECT_EQ(steps, 0);
}

TEST(TrialTree, NoMoreLeavesRunAtOnceThanAllowedOverEveryBranch) {
    struct Count {
        std::atomic<int> running{0}, most{0};
    };
    void* shared =
        mmap(nullptr, sizeof(Count), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    Count* count = new (shared) Count;
    TrialTree tree(2, 3 * 4);
    runForked({0, 1, 2}, 3, [&](int branch) {
        for (int k = 0; k < 4; ++k)
            tree.fork(std::size_t(branch * 4 + k), [&] {
                const int now = ++count->running;
                for (int most = count->most; now > most;)
                    if (count->most.compare_exchange_weak(most, now)) break;
                usleep(20000);
                --count->running;
                return 1;
            });
        tree.waitForLeaves();
        return 0;
    });
    for (std::size_t slot = 0; slot < 12; ++slot) EXPECT_EQ(tree.result(slot), 1) << slot;
    EXPECT_LE(count->most.load(), 2);
    EXPECT_GE(count->most.load(), 1);
    munmap(shared, sizeof(Count));
}

// A leaf that dies leaves its slot failed and gives its place back: with one place, the
// leaves after it would otherwise never start.
TEST(TrialTree, ALeafThatDiesIsToldAndTheOthersStillRun) {
    TrialTree tree(1, 4);
    runForked({0}, 1, [&](int) {
        for (int k = 0; k < 4; ++k)
            tree.fork(std::size_t(k), [k] {
                if (k == 1) std::abort();
                return k == 3 ? 1000 : k + 7;
            });
        tree.waitForLeaves();
        return 0;
    });
    EXPECT_EQ(tree.result(0), 7);
    EXPECT_EQ(tree.result(1), kTrialFailed);
    EXPECT_EQ(tree.result(2), 9);
    EXPECT_EQ(tree.result(3), kTrialFailed - 1);  // kept clear of the failure code
}

}  // namespace
}  // namespace tumbleseat::test
