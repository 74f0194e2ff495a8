#pragma once
/// Vector and rotation types of the engine, and the Euler-angle convention the game is written in.
#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour, each channel nominally 0..1 (values above 1 are kept, not clamped).
using Color = glm::vec4;

/// Rotation from Euler angles in degrees: applied about world z, then x, then y.
Quat eulerToQuat(const Vec3& degrees);

/// Euler angles in degrees of a rotation, each in [0, 360); the x angle lies in [0, 90] or
/// [270, 360), so that z-x-y applied again gives the same rotation.
Vec3 quatToEuler(const Quat& rotation);

/// Angle in degrees folded into [0, 360).
float wrapDegrees(float degrees);

/// Interpolation step toward a target with the factor clamped to 0..1.
float lerpClamped(float from, float to, float t);
Vec3 lerpClamped(const Vec3& from, const Vec3& to, float t);

}  // namespace engine
