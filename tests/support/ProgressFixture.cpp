/*
 * Plays successive launches of the game over one save file and gives tests access to the objects
 * they check. launch() replaces the whole runtime, whereas reloadScene() keeps it and remakes only
 * the scene; the save file pointer outlasts both. The accessors search the current scene and throw
 * when something is missing, so references taken before a launch or reload must be fetched again.
 */
#include "support/ProgressFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "game/save/PlayerRecordCodec.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/InputControl.h"

namespace tumbleseat::test {

namespace fs = std::filesystem;

std::optional<PlayerRecord> storedRecord(const fs::path& path) {
    if (!fs::exists(path)) return std::nullopt;
    // A file that exists but fails to decode also ends as nullopt, through the decoder's own
    // result.
    return decodePlayerRecord(readBytes(path)).record;
}

ProgressGame::ProgressGame(SaveFile* save) : save_(save) { launch(); }

ProgressGame::~ProgressGame() = default;

void ProgressGame::launch() {
    // The old runtime is destroyed before the new one is built, so two sessions never share the
    // save file. On the first launch there is nothing to destroy.
    runtime_.reset();
    runtime_ = std::make_unique<Runtime>(1);
    loadGame(*runtime_, sharedAssets(), save_);
    runtime_->frame();
}

void ProgressGame::reloadScene() {
    world().reloadScene();
    runtime_->frame();
    // The reload happens at the end of that frame; this one runs the new scene's start steps.
    runtime_->frame();
}

main& ProgressGame::game() {
    main* m = world().findComponent<main>();
    if (!m) throw std::runtime_error("no game controller in the scene");
    return *m;
}

FreeCoinsTimer& ProgressGame::timer() {
    if (!game().coinsTimerRef) throw std::runtime_error("the controller has no free-coins timer");
    return *game().coinsTimerRef;
}

engine::GameObject& ProgressGame::object(const std::string& path) {
    engine::GameObject* o = world().find(path);
    if (!o) throw std::runtime_error("no object at '" + path + "'");
    return *o;
}

namespace {
// Turns a missing component into an exception naming both its type and the path; the path serves
// only for that message.
template <class T>
T& componentOf(engine::GameObject& o, const std::string& path, const char* what) {
    T* c = o.getComponent<T>();
    if (!c) throw std::runtime_error(std::string("no ") + what + " on '" + path + "'");
    return *c;
}
}  // namespace

std::string ProgressGame::text(const std::string& path) {
    return componentOf<engine::Text>(object(path), path, "Text").text;
}

engine::Animator& ProgressGame::animator(const std::string& path) {
    return componentOf<engine::Animator>(object(path), path, "Animator");
}

engine::Button& ProgressGame::button(const std::string& path) {
    return componentOf<engine::Button>(object(path), path, "Button");
}

engine::AudioSource& ProgressGame::music() {
    engine::GameObject* cam = world().findWithTag("MainCamera");
    // The music source is found by position, so reordering the camera's children breaks this
    // lookup.
    engine::GameObject* music = cam ? cam->child(1) : nullptr;
    if (!music) throw std::runtime_error("the main camera has no child 1");
    return componentOf<engine::AudioSource>(*music, "Main Camera/1", "AudioSource");
}

engine::AudioSource& ProgressGame::effects() {
    InputControl* input = game().inputControlRef;
    if (!input || !input->audioSource) throw std::runtime_error("the chair input has no source");
    return *input->audioSource;
}

void ProgressGame::frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame();
}

// Rounds to the nearest frame at 60 per second: 0.51 s is 30.6, so 31 frames run.
void ProgressGame::seconds(double s) { frames(int(std::lround(s * 60.0))); }

}  // namespace tumbleseat::test
