#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/World.h"
#include "platform/dynamics/PhysicsSystem.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Environment.h"
#include "platform/graphics/ParticleStepper.h"
#include "platform/render/ScreenTextures.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/DesktopShareSheet.h"
#include "platform/services/LocalAds.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/SystemServices.h"
#include "platform/sound/SoundOutput.h"
#include "platform/ui/InputSystem.h"

namespace tumbleseat {

/// Everything a run of the engine needs, wired together: the world, its systems in frame
/// order, and the services it reaches (offline ones here; a front-end may swap the sound).
/// Headless runs, the window and the tests all make one of these.
class Runtime {
public:
    explicit Runtime(std::uint64_t seed, std::unique_ptr<engine::SoundOutput> sound = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    engine::World& world() { return *world_; }
    engine::InputSystem& input() { return input_; }
    engine::Display& display() { return display_; }
    engine::Environment& environment() { return environment_; }
    engine::PhysicsSystem& physics() { return *physics_; }
    /// The local advertising provider (its mode and fetch delay: `--ads`, the script).
    engine::LocalAds& ads() { return *ads_; }
    // --- outward services: leaderboards, the share sheet, links, the screen capture
    engine::LocalGameServices& gameServices() { return gameServices_; }
    engine::DesktopShareSheet& shareSheet() { return share_; }
    /// What headless runs were asked to open: they open nothing.
    engine::RecordingLinkOpener& links() { return links_; }
    /// Every open passes here; set its log to see them.
    engine::LoggedLinkOpener& linkLog() { return linkLog_; }
    engine::ScreenTextures& screen() { return screen_; }
    /// The last text a share put on the clipboard, when no system clipboard is used.
    const std::string& clipboard() const { return clipboard_; }
    /// Leaderboards and shares go into this folder (before the scene loads; without one the
    /// leaderboards last for this run and a share has nowhere to write).
    void useDataFolder(const std::filesystem::path& folder);
    /// Makes the local player's sign-in fail (tests of a signed-out player).
    void setSignInFails(bool fails);
    /// The window: links go to the system's browser, shares to `clipboard` (the system's), and
    /// the screen is read from `readScreen`, textures made through the renderer. The clipboard
    /// is the window's to give: a run without one links none of its libraries.
    void useSystemServices(engine::ScreenTextures::Backend screen,
                           engine::DesktopShareSheet::Clipboard clipboard);
    engine::SoundOutput& sound() { return *sound_; }

    /// Makes the scene with `builder` now (and again at every reload).
    void load(engine::World::SceneBuilder builder);
    /// One headless frame: exactly 1/60 s.
    void frame() { world_->runFrame(1.0 / 60.0); }

private:
    engine::Display display_;
    engine::Environment environment_;
    engine::InputSystem input_;
    engine::ParticleStepper particles_;
    engine::AnimationSystem animation_;
    // Made with the world it draws in; it outlives the world's scene.
    std::unique_ptr<engine::LocalAds> ads_;
    engine::LocalGameServices gameServices_;
    engine::LocalGameServices::Config servicesConfig_;
    engine::DesktopShareSheet share_;
    engine::RecordingLinkOpener links_;
    engine::SystemLinkOpener systemLinks_;
    engine::LoggedLinkOpener linkLog_{links_};
    engine::ScreenTextures screen_;
    std::string clipboard_;
    std::unique_ptr<engine::SoundOutput> sound_;
    // The world goes first at shutdown: its objects may still speak to the systems above.
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::PhysicsSystem> physics_;
};

}  // namespace tumbleseat
