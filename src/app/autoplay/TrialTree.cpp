#include "app/autoplay/TrialTree.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>

#include "app/autoplay/TrialPool.h"

namespace tumbleseat {

TrialTree::TrialTree(int leavesAtOnce, std::size_t slots)
    : slotCount_(std::max<std::size_t>(1, slots)) {
    // Anonymous shared memory stays shared through every fork below this process.
    void* shared = mmap(nullptr, slotCount_ * sizeof(int), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw std::bad_alloc();
    slots_ = static_cast<int*>(shared);
    std::fill(slots_, slots_ + slotCount_, kTrialFailed);
    // The leaves' limit is a pipe of tokens, so that processes that share no memory but the
    // pipe can take and give them: reading one byte starts a leaf, its exit writes it back.
    if (pipe2(tokens_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::bad_alloc();
    const char token = 0;
    for (int i = 0; i < std::max(1, leavesAtOnce); ++i)
        if (write(tokens_[1], &token, 1) != 1) break;
}

TrialTree::~TrialTree() {
    munmap(slots_, slotCount_ * sizeof(int));
    close(tokens_[0]);
    close(tokens_[1]);
}

void TrialTree::takeToken() {
    for (;;) {
        char token = 0;
        if (read(tokens_[0], &token, 1) == 1) return;
        // Another process may take the token the poll saw first; a leaf of this one that
        // died without giving its token back gives it back while this one waits.
        reap(false);
        pollfd readable{tokens_[0], POLLIN, 0};
        poll(&readable, 1, 20);
    }
}

void TrialTree::giveToken() const {
    const char token = 0;
    while (write(tokens_[1], &token, 1) != 1 && errno == EINTR) {
    }
}

void TrialTree::fork(std::size_t slot, const std::function<int()>& leaf) {
    takeToken();
    // A child inherits unwritten output and would write it again at its exit.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        leaves_.clear();  // the parent's leaves, not this one's
        slots_[slot] = std::clamp(leaf(), 0, kTrialFailed - 1);
        giveToken();
        _exit(0);
    }
    if (pid < 0) {
        giveToken();
        return;
    }
    leaves_.push_back(pid);
    reap(false);
}

void TrialTree::waitForLeaves() { reap(true); }

void TrialTree::reap(bool block) {
    std::erase_if(leaves_, [&](pid_t pid) {
        int status = 0;
        pid_t ended = 0;
        do {
            ended = waitpid(pid, &status, block ? 0 : WNOHANG);
        } while (ended < 0 && errno == EINTR);
        if (ended == 0) return false;
        // The only clean exit is the one that gave its token back.
        if (ended == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) giveToken();
        return true;
    });
}

}  // namespace tumbleseat
