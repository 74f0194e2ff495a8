// The controller's progress to and from the save file.
#include <cstdio>
#include <string>

#include "game/Main.h"
#include "game/RunListener.h"
#include "game/SavedFields.h"
#include "game/SceneEdits.h"
#include "game/ScreenPaths.h"
#include "game/save/SaveFile.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/graphics/VideoPlayer.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

void main::Load() {
    SaveFile* file = world().service<SaveFile>();
    const SaveFile::LoadResult loaded = file ? file->load() : SaveFile::LoadResult{};
    // The game plays on; the player must know that nothing of this run will be kept.
    if (file && file->savesHeldBack()) showNotice(SaveFile::kHeldBackNotice);
    if (loaded.status != SaveFile::LoadStatus::Loaded || !loaded.record) {
        // A first start; an unreadable file was moved aside by the save file, so it starts
        // like one too and the next save writes a good file.
        if (loaded.status == SaveFile::LoadStatus::Unreadable)
            std::fprintf(stderr, "save: %s; starting afresh\n", loaded.message.c_str());
        forEachSavedField([this](const auto& row) {
            if (row.firstStart) this->*row.field = *row.firstStart;
        });
        for (RunListener* l : listeners_) l->onRecordLoaded(nullptr);
        return;
    }
    const PlayerRecord& r = *loaded.record;
    forEachSavedField(
        [this, &r](const auto& row) { this->*row.field = row.fromStored(r.*row.stored); });

    if (viewedPromotedGames == 1) {
        if (engine::GameObject* video = childAt(newGameScreen, paths::kPromotedVideo))
            if (auto* player = video->getComponent<engine::VideoPlayer>())
                player->clip = promotedGame2;
        setText(childAt(mainMenu, paths::kPromotedGameBadgeText), "1");
    } else if (viewedPromotedGames == 2) {
        setActive(childAt(mainMenu, paths::kPromotedGameBadge), false);
    }
    if (watchColors == 5 && lastUnlockedChairColor == 0) lastUnlockedChairColor = 4;
    for (RunListener* l : listeners_) l->onRecordLoaded(&r);
    showCoins();
    if (userSharedGame) {
        setText(childAt(gameOverScreen, paths::kShareLabel), "Share!");
        setActive(childAt(gameOverScreen, paths::kShareHint), false);
    }
    if (!soundOn) {
        if (engine::GameObject* music = musicSource())
            if (auto* source = music->getComponent<engine::AudioSource>()) source->stop();
        setActive(childAt(mainMenu, paths::kSoundOffMark), true);
    }
}

void main::Save(SaveCause cause) {
    const SaveFile* file = world().service<SaveFile>();
    if (!file) return;
    PlayerRecord r;
    forEachSavedField(
        [this, &r](const auto& row) { r.*row.stored = row.toStored(this->*row.field); });
    for (RunListener* l : listeners_) l->onRecordSaving(r);
    // A held-back save is still asked of the file, which refuses it and tells its listener
    // (the event log shows it not written); stderr has been told once already.
    const engine::StorageStatus status = file->save(r, cause);
    if (!status.ok() && !file->savesHeldBack())
        std::fprintf(stderr, "save: %s\n", status.message().c_str());
}

void main::showNotice(std::string_view text) {
    if (!notice) return;
    notice->text = std::string(text);
    notice->object().setActive(true);
    startSequence(hideNotice(), "hideNotice");
}

engine::Sequence main::hideNotice() {
    co_await noticeTime_;
    if (notice) notice->object().setActive(false);
}

void main::onApplicationPause(bool paused) {
    if (paused) Save(SaveCause::Paused);
}

void main::onApplicationQuit() { Save(SaveCause::Quit); }

}  // namespace tumbleseat
