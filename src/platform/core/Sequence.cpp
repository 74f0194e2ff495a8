/*
 * Destroys coroutine frames that were never handed over, and forwards each wait to the scheduler.
 */
#include "platform/core/Sequence.h"

#include <cassert>

#include "platform/core/Scheduler.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Sequence::~Sequence() {
    // A sequence that was never started is simply dropped.
    if (handle_) handle_.destroy();
}

// Scheduler::start has filled in the promise by now. Returning void keeps the coroutine suspended,
// and control goes back to Scheduler::run.
void WaitAwaiter::await_suspend(Sequence::Handle h) const {
    auto& promise = h.promise();
    assert(promise.scheduler && "a sequence must be started through Behaviour::startSequence");
    promise.scheduler->suspend(promise.id, kind_, seconds_);
}

}  // namespace engine
