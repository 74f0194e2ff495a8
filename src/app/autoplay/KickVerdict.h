#pragma once

namespace engine {
class World;
}

namespace tumbleseat {

class KickModeManager;

/// Whether the kicked chair is certainly lost before any judgement says so: a sensor has
/// claimed it (no other may then), and it is not a landing sensor of the platform to reach
/// judging it, the only judgement that can score. A lost kick's retry comes a second and a
/// half later, which a tool trying kicks need not wait for. Asked until the kick is judged:
/// a chair that scored keeps its claim with no judgement left running.
bool kickCertainlyLost(const KickModeManager& kick, engine::World& world);

}  // namespace tumbleseat
