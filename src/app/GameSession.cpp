#include "app/GameSession.h"

#include <cstdio>

#include "app/runtime/Runtime.h"
#include "app/script/EventLog.h"
#include "app/script/Expression.h"
#include "game/save/PlayerRecordCodec.h"
#include "game/save/PlayerRecordDump.h"
#include "platform/sound/ClipSynth.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "play/InputControl.h"

namespace tumbleseat {

SceneAssets makeSceneAssets() {
    const engine::ClipSet clips = engine::ClipSynth().makeAll();
    return {clips.slots(), clips.music};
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
        std::fprintf(stderr, "cannot read '%s': %s\n", path.c_str(), read.message.c_str());
        return 1;
    }
    const PlayerRecordDecodeResult decoded = decodePlayerRecord(read.bytes);
    if (!decoded.record) {
        std::fprintf(stderr, "'%s' is not a player record: %s\n", path.c_str(),
                     decoded.error.c_str());
        return 1;
    }
    std::printf("%s\n", toJson(*decoded.record).dump(2).c_str());
    return 0;
}

void loadGame(Runtime& runtime, const SceneAssets& assets, const SaveFile* save) {
    if (save) runtime.world().provide<SaveFile>(const_cast<SaveFile*>(save));
    runtime.load([&assets](engine::World& w) { buildGameScene(w, assets); });
}

void watchGame(EventLog& log) {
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
}

void watchAds(EventLog& log, Runtime& runtime) {
    runtime.ads().setObserver([&log](const std::string& what, const std::string& detail) {
        nlohmann::json members = {{"what", what}};
        if (!detail.empty()) members["detail"] = detail;
        log.write("ads", members);
    });
    log.watch("bannerRefreshes", "AdsManager.bannerRefreshes");
}

bool isPlayArea(const engine::GameObject* widget) {
    return widget && widget->getComponent<InputControl>() != nullptr;
}

}  // namespace tumbleseat
