#pragma once
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace tumbleseat {

// Trials that share the start of their play: a forked branch plays the shared part once and
// forks a leaf at each point where a trial parts from it, so no leaf replays what its
// siblings have in common. Branches are forked the usual way (runForked); every process of
// the tree forks its leaves here, and the leaves write their results where the process that
// made the tree reads them.

class TrialTree {
public:
    /// Made before any branch is forked: at most `leavesAtOnce` leaves run at a time, counted
    /// over every process of the tree, and `slots` results, each kTrialFailed until its leaf
    /// writes it.
    TrialTree(int leavesAtOnce, std::size_t slots);
    ~TrialTree();
    TrialTree(const TrialTree&) = delete;
    TrialTree& operator=(const TrialTree&) = delete;

    /// From this process's game as it is now: once a leaf may start, forks one that runs
    /// `leaf` and keeps its result (below kTrialFailed) in `slot`. Returns without waiting
    /// for the leaf; this process's game goes on untouched.
    void fork(std::size_t slot, const std::function<int()>& leaf);
    /// Waits for every leaf this process forked.
    void waitForLeaves();
    /// A slot's result, once every leaf that writes it has ended.
    int result(std::size_t slot) const { return slots_[slot]; }

private:
    void takeToken();
    void giveToken() const;
    /// Reaps the leaves of this process that have ended (all of them when `block`); one that
    /// died before giving its token back gives it back here.
    void reap(bool block);

    int* slots_ = nullptr;
    std::size_t slotCount_ = 0;
    int tokens_[2] = {-1, -1};  // a pipe holding one byte per leaf that may start
    std::vector<pid_t> leaves_;
};

}  // namespace tumbleseat
