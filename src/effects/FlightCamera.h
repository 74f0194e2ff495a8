#pragma once
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
}

namespace tumbleseat {

class main;

/// Between throws the bottle mode's camera stands where the mode switch put it; while the
/// bottle and then the catapulted chair fly, the picture follows them, eased, and comes back
/// for the next throw. Only the camera's drawing offset moves: the camera's pose stays the
/// mode switch's, which moves it itself on the way in and out.
class FlightCamera : public engine::BehaviourOf<FlightCamera> {
public:
    const char* typeName() const override { return "FlightCamera"; }
    void describe(engine::Fields& f) override;
    void update() override;

    // --- scene-set
    main* controller = nullptr;
    engine::Camera* camera = nullptr;
    /// What flies now in the bottle mode (the chair, else the bottle), or null between throws.
    std::function<engine::GameObject*()> flying;

    /// The share of the flyer's travel across the view, and along it, that the view follows.
    static constexpr float kAcross = 0.6f;
    static constexpr float kAlong = 0.35f;
    /// Furthest the view moves from its place, metres.
    static constexpr float kReach = 2.5f;
    /// 1/s: how fast the view closes on where it should be.
    static constexpr float kRate = 4.0f;

    /// Where the view stands from its place for a flyer that has travelled `travel` (world)
    /// since the view took it up, with the view turned `turn`: metres along its own axes.
    static engine::Vec3 offsetFor(const engine::Vec3& travel, const engine::Quat& turn);

    /// The view's offset from its place now.
    const engine::Vec3& offset() const { return offset_; }

private:
    engine::ObjectRef followed_;
    engine::Vec3 takenAt_{0.0f};    // where the flyer was when the view took it up
    engine::Vec3 takenFrom_{0.0f};  // the view's offset then
    engine::Vec3 offset_{0.0f};
    bool moved_ = false;
};

}  // namespace tumbleseat
