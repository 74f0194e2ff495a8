#pragma once
#include <optional>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace tumbleseat {

/// The pitch of an emitter over a full turn, in degrees, from the z of its world forward
/// direction and its local Euler angle about x (which the engine reads back in [0, 90] or
/// [270, 360)). None when the reading cannot tell (x from 90 to 270 with the forward
/// pointing back): the particles keep the tilt they had.
std::optional<float> trailPitchDegrees(float forwardZ, float eulerX);

/// Sets the start rotation about x of `particles` to the pitch of `emitter`, in radians.
void tiltTrail(const engine::GameObject& emitter, engine::ParticleSystem* particles);

}  // namespace tumbleseat
