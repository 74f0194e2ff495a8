/*
 * Plays the clip for a collision that passes the speed and spacing limits; touches that are too
 * slow leave lastKnock_ alone, so they do not delay a real knock.
 */
#include "effects/ContactSound.h"

#include "game/Main.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collision.h"

namespace tumbleseat {

void ContactSound::onCollisionEnter(const engine::Collision& c) {
    if (!controller || !controller->soundOn || !source || !clip) return;
    if (glm::length(c.relativeVelocity) < minSpeed) return;
    const double now = world().clock().gameTime();
    if (now - lastKnock_ < spacing) return;
    lastKnock_ = now;
    source->playOneShot(clip);
}

}  // namespace tumbleseat
