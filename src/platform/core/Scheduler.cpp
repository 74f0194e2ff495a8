/*
 * Runs coroutines from a list of entries. start() takes over the handle and run() executes it up
 * to its next wait, where the awaiter calls back into suspend() to record what it waits for;
 * resume() later runs those that are due. Ending a sequence only marks its entry, and sweep()
 * frees marked entries once running_ is back to 0, so a sequence may stop others or itself while
 * it executes.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/core/Clock.h"

namespace engine {

Scheduler::~Scheduler() {
    assert(running_ == 0);
    stopAll();
}

Scheduler::Entry* Scheduler::find(SequenceId id) {
    // Binary search works because ids only grow, new entries go to the back and sweep() keeps the
    // order.
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), id,
                         [](const std::unique_ptr<Entry>& e, SequenceId v) { return e->id < v; });
    return (it != entries_.end() && (*it)->id == id) ? it->get() : nullptr;
}

const Scheduler::Entry* Scheduler::find(SequenceId id) const {
    return const_cast<Scheduler*>(this)->find(id);
}

SequenceId Scheduler::start(Behaviour& owner, std::string name, Sequence sequence) {
    auto handle = sequence.release();
    if (!handle) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->handle = handle;
    // Must be set before the first resume: the first wait reads both from the promise.
    handle.promise().scheduler = this;
    handle.promise().id = entry->id;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // Copied out because run() may free the entry, for instance when the sequence finishes at
    // once.
    const SequenceId id = e.id;
    run(e);
    return isRunning(id) ? id : 0;
}

void Scheduler::run(Entry& entry) {
    entry.waiting = false;
    ++running_;
    // The sequence may start others here; the entry stays valid because it is held by pointer and
    // nothing is swept while running_ is above 0.
    entry.handle.resume();
    --running_;
    if (entry.handle.done()) {
        if (auto error = entry.handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                std::fprintf(stderr, "sequence '%s' failed: %s\n", entry.name.c_str(), ex.what());
            } catch (...) {
                std::fprintf(stderr, "sequence '%s' failed\n", entry.name.c_str());
            }
        }
        entry.ended = true;
        anyEnded_ = true;
    }
    sweep();
}

void Scheduler::suspend(SequenceId id, WaitKind kind, double seconds) {
    Entry* e = find(id);
    assert(e);
    e->kind = kind;
    // A wait of 0.5 begun at game time 10 is due at 10.5, and the first Seconds pass at or after
    // that resumes it.
    e->due = clock_.gameTime() + seconds;
    e->frame = clock_.frameCount();
    e->waiting = true;
}

void Scheduler::end(Entry& entry) {
    entry.ended = true;
    anyEnded_ = true;
}

void Scheduler::stop(SequenceId id) {
    if (Entry* e = find(id)) end(*e);
    sweep();
}

void Scheduler::stopByName(const Behaviour& owner, const std::string& name) {
    // Marking runs no destructors, so the list cannot change under this loop.
    for (auto& e : entries_)
        if (e->owner == &owner && e->name == name) end(*e);
    sweep();
}

void Scheduler::stopAllOf(const Behaviour& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner) end(*e);
    sweep();
}

void Scheduler::stopAll() {
    for (auto& e : entries_) end(*e);
    sweep();
}

void Scheduler::resume(WaitKind kind) {
    // Snapshot first: a sequence that waits again during this pass resumes in a later one.
    std::vector<SequenceId> due;
    const double now = clock_.gameTime();
    for (auto& e : entries_) {
        if (e->ended || !e->waiting || e->kind != kind) continue;
        if (kind == WaitKind::Seconds && now < e->due) continue;
        // Yielded during this frame (in a physics step, an update, a start): not this frame's.
        if (kind == WaitKind::NextFrame && e->frame == clock_.frameCount()) continue;
        due.push_back(e->id);
    }
    for (SequenceId id : due) {
        // Looked up again by id, since a sequence run earlier in this pass may have stopped or
        // freed this one.
        Entry* e = find(id);
        if (e && !e->ended && e->waiting && e->kind == kind) run(*e);
    }
}

void Scheduler::sweep() {
    // Never free a coroutine frame while some sequence is still on the call stack: the one
    // running may be the one that was stopped.
    if (running_ > 0 || !anyEnded_) return;
    // Cleared before the destructors run, so that an entry they end raises it again for a later
    // sweep.
    anyEnded_ = false;
    std::vector<Sequence::Handle> dead;
    auto it =
        std::remove_if(entries_.begin(), entries_.end(), [&](const std::unique_ptr<Entry>& e) {
            if (!e->ended) return false;
            dead.push_back(e->handle);
            return true;
        });
    entries_.erase(it, entries_.end());
    // Destroying runs the locals' destructors, which may touch the scheduler; do it last.
    ++running_;
    for (auto h : dead) h.destroy();
    --running_;
}

bool Scheduler::isRunning(SequenceId id) const {
    const Entry* e = find(id);
    return e && !e->ended;
}

std::size_t Scheduler::runningCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->ended; });
}

std::size_t Scheduler::runningCountOf(const Behaviour& owner, const std::string& name) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](auto& e) {
        return !e->ended && e->owner == &owner && e->name == name;
    });
}

}  // namespace engine
