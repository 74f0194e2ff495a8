#pragma once
#include <cstdint>
#include <memory>

namespace engine {

/// Surface properties shared by the colliders that use it; changes reach every one of them
/// before the next physics step.
class PhysicsMaterial {
public:
    float bounciness() const { return bounciness_; }
    /// 0..1; two touching colliders bounce with the average of theirs.
    void setBounciness(float b) {
        bounciness_ = b;
        ++version_;
    }
    float friction() const { return friction_; }
    void setFriction(float f) {
        friction_ = f;
        ++version_;
    }
    std::uint64_t version() const { return version_; }

private:
    float bounciness_ = 0.0f;
    float friction_ = 0.6f;
    std::uint64_t version_ = 1;
};

using PhysicsMaterialRef = std::shared_ptr<PhysicsMaterial>;

}  // namespace engine
