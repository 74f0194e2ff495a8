#include "app/runtime/Runtime.h"

#include "platform/sound/RecordingSoundOutput.h"

namespace tumbleseat {

Runtime::Runtime(std::uint64_t seed, std::unique_ptr<engine::SoundOutput> sound)
    : sound_(sound ? std::move(sound) : std::make_unique<engine::RecordingSoundOutput>()),
      world_(std::make_unique<engine::World>(seed)) {
    physics_ = std::make_unique<engine::PhysicsSystem>(*world_);
    engine::World& w = *world_;
    ads_ = std::make_unique<engine::LocalAds>(w);
    w.provide<engine::Display>(&display_);
    w.provide<engine::Environment>(&environment_);
    w.provide<engine::InputSystem>(&input_);
    w.provide<engine::PhysicsSystem>(physics_.get());
    w.provide<engine::SoundOutput>(sound_.get());
    w.provide<engine::AdsSdk>(ads_.get());
    w.provide<engine::GameServices>(&gameServices_);
    w.provide<engine::ShareSheet>(&share_);
    w.provide<engine::LinkOpener>(&links_);
    // Frame order: input, physics steps, behaviours and sequences, then animations and
    // particles (the world runs them in this order at their phases).
    // The adverts' events reach the game first in a frame, before this frame's input.
    w.addSystem(*ads_);
    w.addSystem(input_);
    w.addSystem(*physics_);
    w.addSystem(animation_);
    w.addSystem(particles_);
}

Runtime::~Runtime() {
    world_.reset();
    physics_.reset();
}

void Runtime::load(engine::World::SceneBuilder builder) {
    world_->setSceneBuilder(std::move(builder));
    world_->loadScene();
}

}  // namespace tumbleseat
