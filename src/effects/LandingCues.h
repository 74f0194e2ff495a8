#pragma once
#include "effects/CameraPunch.h"
#include "effects/LandingSquash.h"
#include "effects/PointPopup.h"
#include "platform/core/GameObject.h"

namespace tumbleseat {

/// What a landing on the stack shows beyond its rules: the squash and settle of the chair,
/// a "+1" over it and a punch of the picture. Any of them may be missing.
struct LandingCues {
    LandingSquash* squash = nullptr;
    PointPopup* popup = nullptr;
    CameraPunch* punch = nullptr;

    /// The chair stands in its place on the stack; it touched at that pose.
    void landed(engine::GameObject& chair, const engine::Vec3& touchedAt,
                const engine::Quat& touchedTurn) const {
        if (squash) squash->land(chair, touchedAt, touchedTurn);
        if (popup) popup->show(chair.position() + engine::Vec3(0, 0.9f, 0));
        if (punch) punch->punch();
    }
};

}  // namespace tumbleseat
