#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class ActiveSetBase {
public:
    virtual ~ActiveSetBase() = default;
};

/// The live components of one class on objects that are active in the scene, in the order
/// they became active. Components keep it themselves (join when their object becomes active,
/// leave when it goes inactive or they are destroyed), so the engine systems that step them
/// every frame (animators, particle systems) never walk the scene. Get it from
/// `World::activeSet<T>()`.
template <class T>
class ActiveSet : public ActiveSetBase {
public:
    void join(T& item) {
        if (std::find(items_.begin(), items_.end(), &item) != items_.end()) return;
        items_.push_back(&item);
        ++version_;
    }
    void leave(T& item) {
        const auto it = std::find(items_.begin(), items_.end(), &item);
        if (it == items_.end()) return;
        items_.erase(it);
        ++version_;
    }
    const std::vector<T*>& items() const { return items_; }
    /// Changes whenever a component joins or leaves.
    std::uint64_t version() const { return version_; }

private:
    std::vector<T*> items_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
