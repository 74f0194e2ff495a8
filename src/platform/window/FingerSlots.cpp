/*
 * Finds fingers by scanning a vector whose index is the slot; a lifted finger leaves its entry in
 * place, marked unused, so the other fingers keep their indices.
 */
#include "platform/window/FingerSlots.h"

namespace engine {

int FingerSlots::press(std::int64_t fingerId) {
    if (const int existing = find(fingerId); existing >= 0) return existing;
    // With slots 0 and 1 held and 0 then lifted, the next new finger takes 0.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].used) {
            slots_[i] = {true, fingerId};
            return static_cast<int>(i);
        }
    }
    slots_.push_back({true, fingerId});
    return static_cast<int>(slots_.size() - 1);
}

int FingerSlots::find(std::int64_t fingerId) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].used && slots_[i].fingerId == fingerId) return static_cast<int>(i);
    }
    return -1;
}

int FingerSlots::release(std::int64_t fingerId) {
    const int slot = find(fingerId);
    if (slot >= 0) slots_[static_cast<std::size_t>(slot)].used = false;
    return slot;
}

}  // namespace engine
