#pragma once
// The bottle mode's models and animations, made of the renderer's primitives.
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Math.h"
#include "platform/graphics/MeshRenderer.h"

namespace tumbleseat::bottlelook {

/// A box part centred at `centre` with full edges `size`.
engine::MeshPart box(const engine::Vec3& centre, const engine::Vec3& size);
/// A cylinder part standing along local y.
engine::MeshPart cylinderY(const engine::Vec3& centre, float radius, float height);
/// A cylinder part lying along local z.
engine::MeshPart cylinderZ(const engine::Vec3& centre, float radius, float length);
/// A cylinder part lying along local x.
engine::MeshPart cylinderX(const engine::Vec3& centre, float radius, float length);
engine::MeshPart sphere(const engine::Vec3& centre, const engine::Vec3& diameters);

/// The colours of the bottle set: pastel like the rest, the bottle and the button bright.
namespace colours {
inline const engine::Color kGlass{0.42f, 0.80f, 0.62f, 1};
inline const engine::Color kCap{0.95f, 0.36f, 0.36f, 1};
inline const engine::Color kLabel{1.0f, 0.96f, 0.86f, 1};
inline const engine::Color kButtonCap{0.96f, 0.30f, 0.32f, 1};
inline const engine::Color kButtonBase{0.93f, 0.92f, 0.95f, 1};
inline const engine::Color kCatapultWood{0.86f, 0.64f, 0.44f, 1};
inline const engine::Color kCatapultFrame{0.62f, 0.66f, 0.78f, 1};
inline const engine::Color kSpring{0.98f, 0.80f, 0.30f, 1};
inline const engine::Color kGate{1, 1, 1, 1};
inline const engine::Color kBelt{0.36f, 0.40f, 0.52f, 1};
inline const engine::Color kBeltStripe{0.98f, 0.85f, 0.40f, 1};
inline const engine::Color kTargetPad{0.99f, 0.72f, 0.80f, 1};
inline const engine::Color kTargetRing{1, 1, 1, 1};
inline const engine::Color kFigure{0.55f, 0.60f, 0.98f, 1};
inline const engine::Color kEyes{0.16f, 0.19f, 0.30f, 1};
}  // namespace colours

/// The dabbing chair: at rest, and the dab, whose end enables the chair's `OnDabEnd`.
engine::AnimatorControllerRef dabbingChair();
/// The conveyor under the target: still, and one run of its rollers (its children 0 to
/// `rollers` - 1).
engine::AnimatorControllerRef conveyor(int rollers);

}  // namespace tumbleseat::bottlelook
