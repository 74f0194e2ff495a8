#pragma once
// The pieces of the kick set: the boss, the aim arrow with its meter, the coin marker, the
// target marker.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace tumbleseat {

class KickModeManager;

/// The boss holder (body, trigger, `SeatBoss`) with the boss figure at its child 0: a chunky
/// character in a suit with a crown, its animation (idle, kick, watch, sprint, ready, jump,
/// seated, land) and the hooks on its states.
engine::GameObject& buildBoss(engine::World& w, engine::GameObject& kickGroup);

/// The aim arrow: child 0 the live arrow that swings, child 1 the marker; each with its 23
/// bars at child 0.
engine::GameObject& buildAimArrow(engine::World& w, engine::GameObject& kickGroup);

/// The coin shown over a landed chair, with the "BossHelper" zone around it.
engine::GameObject& buildCoinMarker(engine::World& w, engine::GameObject& kickGroup);

/// The bullseye and the pin over the platform the chair is to reach.
engine::GameObject& buildTargetMarker(engine::World& w, engine::GameObject& kickGroup,
                                      KickModeManager& kick);

}  // namespace tumbleseat
