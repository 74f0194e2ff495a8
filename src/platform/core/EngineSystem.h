#pragma once

namespace engine {

class World;

/// A subsystem the world drives at fixed points of every frame (input, physics, animation,
/// rendering). The frame order is documented on `World::runFrame`.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Deliver this frame's input events.
    virtual void onInput(World&) {}
    /// Before the per-physics-step behaviours of a physics step.
    virtual void onBeforePhysicsStep(World&) {}
    /// Simulate one physics step and dispatch its contact callbacks.
    virtual void onPhysicsStep(World&) {}
    /// Advance animations by the frame's game time.
    virtual void onAnimate(World&) {}
    /// Draw the frame.
    virtual void onRender(World&) {}
    /// Everything of the old scene is about to go (reload or shutdown).
    virtual void onSceneUnloading(World&) {}
};

}  // namespace engine
