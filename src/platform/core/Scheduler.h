#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Sequence.h"

namespace engine {

class Behaviour;
class Clock;

/// Runs sequences. Each entry belongs to the behaviour that started it; entries are kept in
/// start order, which is also the order in which sequences resume within a phase.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Takes ownership of the sequence and runs it up to its first wait. Returns its id, or 0
    /// when it finished (or failed) within that first step.
    SequenceId start(Behaviour& owner, std::string name, Sequence sequence);

    /// Ends every running sequence of that name started by that behaviour.
    void stopByName(const Behaviour& owner, const std::string& name);
    /// Ends one sequence.
    void stop(SequenceId id);
    /// Ends every sequence of that behaviour (deactivation, destruction).
    void stopAllOf(const Behaviour& owner);
    /// Ends everything (scene reload, shutdown).
    void stopAll();

    /// Resumes every sequence that, before this call, was waiting for `kind` and is due.
    void resume(WaitKind kind);

    bool isRunning(SequenceId id) const;
    std::size_t runningCount() const;
    std::size_t runningCountOf(const Behaviour& owner, const std::string& name) const;

    /// Called by the wait awaiter of a suspending sequence.
    void suspend(SequenceId id, WaitKind kind, double seconds);

private:
    struct Entry {
        SequenceId id;
        Behaviour* owner;
        std::string name;
        Sequence::Handle handle;
        WaitKind kind = WaitKind::NextFrame;
        double due = 0;
        std::uint64_t frame = 0;  // frame in which it suspended: a next-frame wait skips it
        bool waiting = false;     // suspended at a wait (false while it runs)
        bool ended = false;       // finished or stopped; destroyed at the next safe point
    };

    Entry* find(SequenceId id);
    const Entry* find(SequenceId id) const;
    void run(Entry& entry);
    void end(Entry& entry);
    void sweep();

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;  // sorted by id
    SequenceId nextId_ = 1;
    bool anyEnded_ = false;  // lets a sweep with nothing to free return at once
    int running_ = 0;        // depth of sequences currently executing; sweeping waits until 0
};

}  // namespace engine
