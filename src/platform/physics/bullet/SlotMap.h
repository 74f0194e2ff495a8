#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine::physics_detail {

/// Owns records behind generation-checked handles. Records live on the heap so their addresses
/// stay put (Bullet objects point back at them). The most recently freed slot is reused first, so
/// the same calls always hand out the same handles.
template <class T, class Tag>
class SlotMap {
public:
    using Handle = PhysicsHandle<Tag>;

    Handle insert(std::unique_ptr<T> value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& slot = slots_[index];
        slot.value = std::move(value);
        return Handle{index, slot.generation};
    }

    T* get(Handle h) const {
        if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[h.index];
        return slot.generation == h.generation ? slot.value.get() : nullptr;
    }

    /// Frees the slot; the handle and every copy of it go stale.
    std::unique_ptr<T> erase(Handle h) {
        if (!get(h)) return nullptr;
        Slot& slot = slots_[h.index];
        std::unique_ptr<T> out = std::move(slot.value);
        if (++slot.generation == 0) slot.generation = 1;
        free_.push_back(h.index);
        return out;
    }

    /// Visits live records in slot order (stable for identical call sequences).
    template <class F>
    void forEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.value) f(*s.value);
    }

private:
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<T> value;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine::physics_detail
