#pragma once

namespace engine {
class World;
}

namespace tumbleseat {

class InputControl;
class main;

/// What play feels like beyond its rules: the stack's landing (squash, "+1", a punch of the
/// picture), the coin count that ticks when its coin arrives, the bounce mode's slow-motion
/// look, the bottle mode's camera that follows the flight, and knocks where a beat had no
/// sound. Built once the sets and screens stand; nothing here has a rule of the game.
void buildFeel(engine::World& w, InputControl& input, main& m);

}  // namespace tumbleseat
