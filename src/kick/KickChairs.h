#pragma once

namespace tumbleseat {

/// The chairs there are, numbered from 0.
inline constexpr int kChairCount = 30;

/// The kick chair's yaw (degrees) when it is made for a chair model: the models are not all
/// modelled facing the same way.
inline float kickChairYaw(int model) {
    if (model == 8) return 270.0f;
    if (model == 9 || model == 10) return 0.0f;
    return 180.0f;
}

/// The kick chair's pitch: chair models stand on their local z axis.
inline constexpr float kKickChairPitch = -90.0f;

}  // namespace tumbleseat
