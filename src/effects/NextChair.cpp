/*
 * Times the lock between throws and drives two displays from that one clock, lockedFor_. update()
 * polls the scene's callbacks, starts or clears the clock, then passes the lock length to
 * showGhost() and showMarker(). The length is read once, as the lock begins, so both displays work
 * from the same figure until it ends.
 */
#include "effects/NextChair.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/ImageWidget.h"

namespace tumbleseat {

namespace {

// Overshoots a little and settles: a landing with some weight.
float easeOutBack(float x) {
    const float c = 1.4f;
    const float k = x - 1.0f;
    return 1.0f + (c + 1.0f) * k * k * k + c * k * k;
}

}  // namespace

NextChair::Pose NextChair::arrivalPose(float t) {
    const float x = std::clamp(t / kArrival, 0.0f, 1.0f);
    const float fall = 1.0f - x;
    return {kDrop * fall * fall, std::max(0.0f, easeOutBack(x))};
}

void NextChair::update() {
    const float dt = float(world().clock().deltaTime());
    const bool run = inRun && inRun();
    const bool isLocked = run && locked && locked();
    if (isLocked) {
        if (lockedFor_ < 0) {
            // The judgement's wait began this frame: its length is the mode's current one.
            lockedFor_ = 0;
            lockLength_ = lockSeconds ? lockSeconds() : 0.0f;
        } else {
            lockedFor_ += dt;
        }
    } else {
        lockedFor_ = -1;
    }
    showGhost(lockLength_);
    showMarker(run, isLocked, lockLength_);
}

void NextChair::onGameOver(bool) {
    lockedFor_ = -1;
    if (ghost) ghost->setActive(false);
    if (marker) marker->setActive(false);
}

void NextChair::showGhost(float lockLength) {
    if (!ghost) return;
    // The arrival is timed to finish with the lock: a lock of 1.2 s starts it at 0.75 s. For a
    // lock shorter than kArrival the start is negative, so the look-alike first appears partway
    // through its drop.
    const float start = lockLength - kArrival;
    const bool arriving =
        lockedFor_ >= 0 && lockLength > 0 && lockedFor_ >= start && (!willArrive || willArrive());
    ghost->setActive(arriving);
    if (!arriving) return;
    const Pose p = arrivalPose(lockedFor_ - start);
    ghost->setPositionAndRotation(restPosition + engine::Vec3(0, p.lift, 0), restRotation);
    // The floor keeps the scale above zero on the first frame of the arrival.
    ghost->setLocalScale(engine::Vec3(std::max(p.scale, 0.01f)));
    if (nextColour)
        if (auto* r = ghost->getComponent<engine::MeshRenderer>()) r->setTint(nextColour());
}

void NextChair::showMarker(bool run, bool isLocked, float lockLength) {
    if (!marker) return;
    marker->setActive(run);
    if (!run) return;
    const engine::Color grey(0.78f, 0.8f, 0.84f, 0.75f);
    const engine::Color warm(1.0f, 0.62f, 0.32f, 1.0f);
    float fill = 1.0f;
    float pulse = 1.0f;
    if (isLocked) {
        // Held at zero through the lock, so that the pop begins at its full 1.25 when play opens.
        readyFor_ = 0;
        // With no known length the dot stays at a fixed 0.35 instead of dividing by zero.
        fill = lockLength > 0 ? std::clamp(lockedFor_ / lockLength, 0.0f, 1.0f) : 0.35f;
    } else {
        readyFor_ += float(world().clock().deltaTime());
        // A pop as play opens, then a slow breath while it waits for the finger.
        pulse = 1.0f + 0.25f * std::exp(-readyFor_ * 8.0f) +
                0.06f * std::sin(readyFor_ * 4.0f) * (1.0f - std::exp(-readyFor_ * 3.0f));
    }
    if (auto* ring = marker->getComponent<engine::ImageWidget>())
        ring->color = isLocked ? grey : engine::Color(1, 1, 1, 0.95f);
    marker->setLocalScale({pulse, pulse, 1});
    if (markerFill) {
        markerFill->setLocalScale({fill, fill, 1});
        if (auto* dot = markerFill->getComponent<engine::ImageWidget>())
            dot->color = isLocked ? engine::Color(0.6f, 0.63f, 0.68f, 0.9f) : warm;
    }
}

}  // namespace tumbleseat
