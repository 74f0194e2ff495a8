#include "app/runtime/Runtime.h"

#include <utility>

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
    // Outward services: headless ones keep to themselves (no browser, no clipboard, a blank
    // screen of the display's size), until a front-end asks for the system's.
    w.provide<engine::GameServices>(&gameServices_);
    w.provide<engine::ShareSheet>(&share_);
    w.provide<engine::DesktopShareSheet>(&share_);
    w.provide<engine::LinkOpener>(&linkLog_);
    w.provide<engine::ScreenCapture>(&screen_);
    share_.setClipboard([this](const std::string& text) {
        clipboard_ = text;
        return true;
    });
    screen_.setBackend({[this] {
                            engine::Image blank;
                            blank.width = display_.width;
                            blank.height = display_.height;
                            blank.pixels.assign(
                                std::size_t(blank.width) * std::size_t(blank.height) * 3, 0x90);
                            return blank;
                        },
                        {},
                        {},
                        {}});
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

void Runtime::useDataFolder(const std::filesystem::path& folder) {
    servicesConfig_.database = folder / engine::LocalGameServices::kFileName;
    gameServices_.setConfig(servicesConfig_);
    share_.setDataFolder(folder);
}

void Runtime::setSignInFails(bool fails) {
    servicesConfig_.signInFails = fails;
    gameServices_.setConfig(servicesConfig_);
}

void Runtime::useSystemServices(engine::ScreenTextures::Backend screen,
                                engine::DesktopShareSheet::Clipboard clipboard) {
    linkLog_.setInner(systemLinks_);
    share_.setClipboard(std::move(clipboard));
    share_.setHandOff(engine::systemShareHandOff());
    screen_.setBackend(std::move(screen));
}

void Runtime::load(engine::World::SceneBuilder builder) {
    world_->setSceneBuilder(std::move(builder));
    world_->loadScene();
}

}  // namespace tumbleseat
