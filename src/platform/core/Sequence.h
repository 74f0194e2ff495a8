#pragma once
/// Sequences: timed routines written as C++20 coroutines. A behaviour starts one, it runs at once
/// up to its first wait, and the scheduler resumes it when the wait is over. The scheduler owns
/// every coroutine handle; a sequence never outlives the behaviour that started it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;

/// What a suspended sequence waits for.
enum class WaitKind { NextFrame, Seconds, PhysicsStep, EndOfFrame };

/// Identifies a running sequence; 0 is "none".
using SequenceId = std::uint64_t;

/// The return type of a sequence coroutine. Move-only; it only carries the handle until
/// `Behaviour::startSequence` hands it to the scheduler.
class Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        SequenceId id = 0;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The scheduler destroys finished sequences at a safe point, never the coroutine itself.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    /// Gives up the handle (to the scheduler).
    Handle release() { return std::exchange(handle_, nullptr); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Awaiter shared by the wait objects below. It carries no per-wait state of the wait object,
/// so one wait object can be yielded by many sequences, many times.
class WaitAwaiter {
public:
    WaitAwaiter(WaitKind kind, double seconds) : kind_(kind), seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}

private:
    WaitKind kind_;
    double seconds_;
};

/// Resumes after the render of the current frame (or of the next one, if yielded after it).
class WaitEndOfFrame {
public:
    WaitEndOfFrame() = default;
    WaitAwaiter operator co_await() const { return WaitAwaiter(WaitKind::EndOfFrame, 0); }
};

/// Resumes after the next physics step, once its contact callbacks have run.
class WaitPhysicsStep {
public:
    WaitPhysicsStep() = default;
    WaitAwaiter operator co_await() const { return WaitAwaiter(WaitKind::PhysicsStep, 0); }
};

/// Resumes in the next frame, after the per-frame behaviours.
class WaitNextFrame {
public:
    WaitNextFrame() = default;
    WaitAwaiter operator co_await() const { return WaitAwaiter(WaitKind::NextFrame, 0); }
};

/// Resumes once the given seconds of game time have passed (the time scale stretches them),
/// in the first frame whose game time reaches the deadline.
class WaitSeconds {
public:
    explicit WaitSeconds(double seconds) : seconds_(seconds) {}
    double seconds() const { return seconds_; }
    WaitAwaiter operator co_await() const { return WaitAwaiter(WaitKind::Seconds, seconds_); }

private:
    double seconds_;
};

}  // namespace engine
