#include "app/GameSession.h"

#include <cstdio>

#include "app/PlayerFiles.h"
#include "app/demo/DemoScene.h"
#include "app/runtime/Runtime.h"
#include "app/script/EventLog.h"
#include "app/script/Expression.h"
#include "app/script/Quote.h"
#include "app/script/Recorder.h"
#include "app/script/ScriptRunner.h"
#include "game/Main.h"
#include "game/save/PlayerRecordCodec.h"
#include "game/save/PlayerRecordDump.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/sound/ClipSynth.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/OutputFile.h"
#include "platform/storage/StorageProblems.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

// Animation triggers fired and states entered go into the event log, with the object's path.
class AnimationLog : public engine::AnimatorObserver {
public:
    explicit AnimationLog(EventLog& log) : log_(log) {}
    void triggerSet(const engine::Animator& a, std::string_view trigger) override {
        log_.write("animation", {{"object", printable(a.object().path())},
                                 {"trigger", printable(std::string(trigger))}});
    }
    void stateEntered(const engine::Animator& a, std::string_view state) override {
        log_.write("animation", {{"object", printable(a.object().path())},
                                 {"state", printable(std::string(state))}});
    }

private:
    EventLog& log_;
};

// Every sound a source starts goes into the event log: the sound slot of the controller that
// the clip fills (null for a clip of no slot, such as the music), the source's object, the
// clip, and whether it was a one-shot.
class SoundLog : public engine::SoundObserver {
public:
    explicit SoundLog(EventLog& log) : log_(log) {}
    void played(const engine::AudioSource& source, const engine::AudioClipPtr& clip,
                bool oneShot) override {
        nlohmann::json slot = nullptr;
        if (const main* m = main::find(source.world()))
            for (std::size_t i = 0; i < m->sounds.size(); ++i)
                if (clip && m->sounds[i] == clip) slot = i;
        log_.write("sound", {{"slot", slot},
                             {"source", printable(source.object().path())},
                             {"clip", clip ? printable(clip->name()) : std::string()},
                             {"oneShot", oneShot}});
    }

private:
    EventLog& log_;
};

// A script is text typed by hand or written by a tool; anything larger is not one.
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
}  // namespace

SceneAssets makeSceneAssets() {
    const engine::ClipSet clips = engine::ClipSynth().makeAll();
    return {clips.slots(),  clips.music,  clips.miss,     clips.gameOver, clips.newBest,
            clips.catapult, clips.aimTap, clips.powerTap, clips.splash};
}

std::unique_ptr<SaveFile> openSaveFile(const std::string& dataDir) {
    std::optional<std::filesystem::path> explicitFolder;
    if (!dataDir.empty()) explicitFolder = dataDir;
    const auto folder =
        engine::DataFolder::resolve(explicitFolder, engine::DataFolder::processEnvironment());
    if (!folder) {
        std::fprintf(stderr, "no data folder: progress will not be saved\n");
        return nullptr;
    }
    const auto file = folder->file(SaveFile::kFileName);
    return file ? std::make_unique<SaveFile>(*file) : nullptr;
}

int dumpSave(const std::string& path) {
    // Read straight from the file: a dump never moves anything aside.
    const auto read = engine::AtomicFile::readFile(path, kMaxSaveFileBytes);
    if (read.status != engine::ReadStatus::Ok) {
        std::fprintf(stderr, "cannot read '%s': %s\n", printable(path).c_str(),
                     printable(read.message, 2 * kEchoLimit).c_str());
        return 1;
    }
    const PlayerRecordDecodeResult decoded = decodePlayerRecord(read.bytes);
    if (!decoded.record) {
        std::fprintf(stderr, "'%s' is not a player record: %s\n", printable(path).c_str(),
                     decoded.error.c_str());
        return 1;
    }
    std::printf("%s\n", toJson(*decoded.record).dump(2).c_str());
    return 0;
}

void loadGame(Runtime& runtime, const SceneAssets& assets, SaveFile* save) {
    if (save) runtime.world().provide<SaveFile>(save);
    // Leaderboards and shares live beside the save file.
    if (save) runtime.useDataFolder(save->path().parent_path());
    runtime.load([&assets](engine::World& w) { buildGameScene(w, assets); });
}

bool isPlayArea(const engine::GameObject* widget) {
    return widget && widget->getComponent<InputControl>() != nullptr;
}

// ------------------------------------------------------------------ session

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
    // The world goes before the save file and the log its objects and watches point at.
    engine::onStorageProblem({});
    runtime_.reset();
    log_.reset();
    if (logOut_ && logOut_ != stdout) std::fclose(logOut_);
    if (recordOut_) std::fclose(recordOut_);
}

int GameSession::prepare() {
    std::string source = options_.defaultScript;
    if (!options_.scriptPath.empty()) {
        const engine::ReadResult read =
            engine::AtomicFile::readFile(options_.scriptPath, kMaxScriptBytes);
        if (!read.ok()) {
            std::fprintf(stderr, "cannot read the script '%s': %s\n",
                         printable(options_.scriptPath).c_str(),
                         printable(read.message, 2 * kEchoLimit).c_str());
            return 2;
        }
        source.assign(read.bytes.begin(), read.bytes.end());
    }
    const ScriptParseResult parsed = parseScript(source);
    if (parsed.error) {
        std::fprintf(stderr, "script %s\n", parsed.error->c_str());
        return 2;
    }
    commands_ = parsed.commands;
    // A recording starts with the run's seed (over --seed) and local clock.
    if (!commands_.empty() && commands_.front().kind == ScriptCommand::Kind::Seed) {
        options_.seed = commands_.front().seed;
        if (commands_.front().text == "clock") startTicks_ = commands_.front().ticks;
    }

    // Even the demo, which saves nothing, must not write its log over the player's progress.
    save_ = openSaveFile(options_.dataDir);
    if (!options_.logPath.empty()) {
        if (auto why = refuseOutput(options_.logPath)) {
            std::fprintf(stderr, "refusing the log '%s': %s\n", printable(options_.logPath).c_str(),
                         why->c_str());
            return 2;
        }
        std::string error;
        logOut_ = engine::openOutputStream(options_.logPath, error);
        if (!logOut_) {
            std::fprintf(stderr, "cannot write the log '%s': %s\n",
                         printable(options_.logPath).c_str(), error.c_str());
            return 2;
        }
    }
    log_ = std::make_unique<EventLog>(logOut_ ? logOut_ : stdout);
    if (!options_.recordPath.empty()) {
        namespace fs = std::filesystem;
        std::error_code ec;
        auto same = [&](const std::string& other) {
            return !other.empty() && fs::exists(other, ec) &&
                   fs::equivalent(options_.recordPath, other, ec);
        };
        std::optional<std::string> why = refuseOutput(options_.recordPath);
        if (!why && (same(options_.logPath) || options_.recordPath == options_.logPath))
            why = "it is the event log";
        if (!why && same(options_.scriptPath)) why = "it is the script being run";
        if (why) {
            std::fprintf(stderr, "refusing the recording '%s': %s\n",
                         printable(options_.recordPath).c_str(), why->c_str());
            return 2;
        }
        std::string error;
        recordOut_ = engine::openOutputStream(options_.recordPath, error);
        if (!recordOut_) {
            std::fprintf(stderr, "cannot write the recording '%s': %s\n",
                         printable(options_.recordPath).c_str(), error.c_str());
            return 2;
        }
        recorder_ = std::make_unique<Recorder>(recordOut_);
    }
    return 0;
}

std::optional<std::string> GameSession::refuseOutput(const std::filesystem::path& path) const {
    if (!save_) return std::nullopt;
    return PlayerFiles(*save_).refuse(path);
}

int GameSession::start(const SceneAssets& assets, std::unique_ptr<engine::SoundOutput> sound,
                       const std::function<void(Runtime&)>& frontEndServices) {
    runtime_ = std::make_unique<Runtime>(options_.seed, std::move(sound));
    if (startTicks_) runtime_->world().clock().setLocalTicks(*startTicks_);
    if (recorder_) {
        // A replay recorded again starts from the instant its recording did.
        recorder_->begin(options_.seed,
                         startTicks_ ? *startTicks_ : runtime_->world().clock().localTicks());
        Recorder* recorder = recorder_.get();
        runtime_->input().setObserver(
            [recorder](const engine::InputSystem::Queued& e) { recorder->input(e); });
    }
    registerServices(frontEndServices);
    animationLog_ = std::make_unique<AnimationLog>(*log_);
    runtime_->world().provide<engine::AnimatorObserver>(animationLog_.get());
    soundLog_ = std::make_unique<SoundLog>(*log_);
    runtime_->world().provide<engine::SoundObserver>(soundLog_.get());
    if (options_.demo) {
        runtime_->load(buildDemoScene);
        watchDemo(*log_);
    } else {
        loadGame(*runtime_, assets, save_.get());
        watchGame();
    }
    if (scripted()) {
        // The first events go out now, so that a log that cannot be written stops the run at
        // its start rather than at its end.
        log_->poll(runtime_->world());
        if (logFailed()) return 2;
    }
    return 0;
}

void GameSession::registerServices(const std::function<void(Runtime&)>& frontEndServices) {
    // The runtime provides the engine's offline services (adverts, game services, share sheet,
    // address opener); a front end replaces what it has for real, before the scene is loaded.
    if (frontEndServices) frontEndServices(*runtime_);
    if (auto mode = engine::parseAdsMode(options_.ads)) runtime_->ads().setMode(*mode);
    runtime_->ads().setFetchDelay(options_.adsFetchDelay);
    // Writes that fail after they returned (a browser's write-back) are told when found.
    engine::onStorageProblem([this](const std::string& message) {
        log_->write("storageProblem", {{"message", printable(message)}});
    });
    if (!save_ || options_.demo) return;
    runtime_->world().provide<SaveFile>(save_.get());
    // Every save asked for during play is in the log when it happens, on its frame, with its
    // cause, the game's state then and whether it was written; the save at exit comes after
    // the log's "end" and is not written.
    save_->onSave([this](SaveCause cause, bool written) {
        nlohmann::json members = {{"cause", std::string(saveCauseName(cause))},
                                  {"written", written}};
        const Reading state = readOperand(runtime_->world(), "main.state");
        if (state.value) members["state"] = toJson(*state.value);
        log_->write("save", members);
    });
    save_->onSavesHeldBack([this](const std::string& reason) {
        log_->write("savesHeldBack", {{"message", std::string(SaveFile::kHeldBackNotice)},
                                      {"reason", printable(reason)}});
    });
}

void GameSession::watchGame() {
    EventLog& log = *log_;
    log.watch("mode", "main.mode");
    log.watch("state", "main.state", [](EventLog& l, const engine::FieldValue& v) {
        if (v != engine::FieldValue(std::int64_t(2)) || !l.world()) return;
        nlohmann::json members;
        for (const char* f : {"currentScore", "bestScore", "attemptsLeft"}) {
            const Reading r = readOperand(*l.world(), std::string("main.") + f);
            if (r.value) members[f] = toJson(*r.value);
        }
        l.write("gameOver", members);
    });
    log.watch("score", "main.currentScore");
    log.watch("attempts", "main.attemptsLeft");
    log.watch("coins", "main.coinsQuantity");
    runtime_->linkLog().setLog([&log](const std::string& url, bool opened) {
        log.write("link", {{"url", url}, {"accepted", opened}});
    });
    runtime_->gameServices().setObserver([&log](const std::string& event, const std::string& why) {
        log.write(event, {{"reason", printable(why)}});
    });
    log.watch("shared", "ShareSheetScreen.savedTo");
    runtime_->ads().setObserver([&log](const std::string& what, const std::string& detail) {
        nlohmann::json members = {{"what", what}};
        if (!detail.empty()) members["detail"] = detail;
        log.write("ads", members);
    });
    log.watch("bannerRefreshes", "AdsManager.bannerRefreshes");
}

std::function<bool(const engine::GameObject*)> GameSession::playArea() const {
    if (options_.demo) return isDemoPlayArea;
    return isPlayArea;
}

int GameSession::runScript(ScriptHost& host) {
    ScriptRunner runner(host, *log_);
    int code = runner.run(commands_);
    log_->write("end", {{"exitCode", code}});
    if (logFailed() && code == 0) code = 1;
    return code;
}

bool GameSession::logFailed() {
    std::FILE* out = logOut_ ? logOut_ : stdout;
    if (std::fflush(out) == 0 && !std::ferror(out)) return false;
    if (!logErrorReported_) {
        std::fprintf(
            stderr, "cannot write the log '%s'\n",
            options_.logPath.empty() ? "standard output" : printable(options_.logPath).c_str());
        logErrorReported_ = true;
    }
    return true;
}

int GameSession::finish(int code) {
    // The run ends as an application does: the game keeps its progress.
    if (runtime_) {
        // The log has ended ("end"); what the quit does is not written to it.
        if (save_) save_->onSave({});
        runtime_->world().provide<engine::AnimatorObserver>(nullptr);
        runtime_->world().provide<engine::SoundObserver>(nullptr);
        runtime_->world().notifyApplicationQuit();
        // The log may go before the runtime; the provider must not write to it then.
        runtime_->ads().setObserver({});
        runtime_->gameServices().setObserver({});
    }
    if (recorder_) {
        if (runtime_) runtime_->input().setObserver({});
        const bool written = recorder_->finish();
        if (std::fclose(recordOut_) != 0 || !written) {
            std::fprintf(stderr, "cannot write the recording '%s'\n",
                         printable(options_.recordPath).c_str());
            code = code == 0 ? 1 : code;
        }
        recordOut_ = nullptr;
        recorder_.reset();
    }
    const bool failed = logFailed();
    if (logOut_ && logOut_ != stdout) {
        if (std::fclose(logOut_) != 0 && !failed) {
            std::fprintf(stderr, "cannot write the log '%s'\n",
                         printable(options_.logPath).c_str());
            code = code == 0 ? 1 : code;
        }
        logOut_ = nullptr;
        log_ = std::make_unique<EventLog>(stdout);  // nothing more is written to it
    }
    return failed && code == 0 ? 1 : code;
}

}  // namespace tumbleseat
