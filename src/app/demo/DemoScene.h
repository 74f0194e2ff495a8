#pragma once
/// The engine's demo scene: it shows the engine working without the game. A spinner steps
/// every frame, a sequence waits on each kind of wait, a ball falls through a trigger, a cube
/// is animated, and boxes are made and destroyed.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace tumbleseat {

class EventLog;

void buildDemoScene(engine::World& world);
void watchDemo(EventLog& log);
bool isDemoPlayArea(const engine::GameObject* widget);

extern const char* const kDemoScript;

}  // namespace tumbleseat
