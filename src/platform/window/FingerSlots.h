#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Maps the system's opaque finger ids to small, stable slot indices: a finger gets the
/// lowest free slot when it touches down and keeps it until it lifts. Games address
/// touches by such indices, and the system ids can be arbitrary 64-bit values.
class FingerSlots {
public:
    /// Slot for a finger touching down (reuses its slot if the down is repeated).
    int press(std::int64_t fingerId);
    /// Slot of a finger that is down, or -1 for an unknown finger.
    int find(std::int64_t fingerId) const;
    /// Frees the finger's slot and returns it, or -1 for an unknown finger.
    int release(std::int64_t fingerId);
    /// Forgets every finger (for example when focus is lost and lifts never arrive).
    void clear() { slots_.clear(); }

private:
    struct Slot {
        bool used = false;
        std::int64_t fingerId = 0;
    };
    std::vector<Slot> slots_;
};

}  // namespace engine
