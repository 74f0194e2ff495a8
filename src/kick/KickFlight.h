#pragma once

namespace tumbleseat {

/// One kick's launch, worked out for a body of unit mass under a gravity of 9.81 m/s^2: the
/// impulse is the launch velocity.
struct KickFlight {
    /// Launch speed, m/s.
    float tempMagnitude = 0;
    /// Horizontal (along the course, toward -z) and vertical launch components, m/s.
    float Fx = 0;
    float Fy = 0;
    /// Discriminant of the fall-time equation.
    float sqrtArg = 0;
    /// Seconds until the body is `yDelta` below its start; the time to the top of the arc
    /// when it can never get that low (the platform is out of reach).
    float flightTime = 0;
};

/// Launch speed of the chair for a meter position: 7 at 7, half a unit a bar.
float chairLaunchSpeed(int magnitude);
/// The boss jumps 1.1 faster than the chair for the same meter position.
float bossLaunchSpeed(int magnitude);

/// The flight for a launch speed, an angle above the horizontal (radians) and the height of
/// the current platform above the next (m).
KickFlight kickFlight(float tempMagnitude, float angle, float yDelta);

/// The turn (radians) a kicked chair makes over its flight, by the drop to the next platform.
float chairTurn(float yDelta);

/// The camera's local height while it follows a matching jump: 2 above the next platform, at
/// most 7.5.
float followCameraHeight(float nextPlatformY);

/// Flights shorter than this (seconds, one physics step) turn no body.
inline constexpr float kShortestFlight = 0.02f;

/// The spin about x (rad/s) that turns a body by `turn` radians, in the negative sense, over
/// the flight. A flight time that is not positive (a shot with no upward component toward a
/// platform that is not lower) or shorter than one physics step gives no spin: dividing by it
/// would hand the physics an infinite, huge or reversed spin.
float flightSpin(float turn, float flightTime);

}  // namespace tumbleseat
