#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/PlayerRecord.h"
#include "game/save/SaveCause.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageStatus.h"

namespace tumbleseat {

/// The save file on disk: reads and writes whole PlayerRecords at one path, atomically.
/// Holds the path, the writer and whether this run may still save; no file stays open between
/// calls.
///
/// A save file that exists but could not be read is the player's progress all the same: the
/// game must never write over it with the defaults it started from. So once a load could not
/// read the file (or could not move an undecodable one out of the way), every later `save` of
/// this run is held back: it refuses without touching the file. The rest of the game plays on.
class SaveFile {
public:
    /// The save file's name inside the data folder.
    static constexpr std::string_view kFileName = "o";
    /// What the player is told, once, when saves are held back.
    static constexpr std::string_view kHeldBackNotice =
        "Progress cannot be saved: the save file could not be read.";

    explicit SaveFile(std::filesystem::path path, engine::AtomicFile writer = {})
        : path_(std::move(path)), writer_(writer) {}

    enum class LoadStatus {
        Loaded,       ///< `record` holds the stored record
        Missing,      ///< no file: a first start
        Unreadable,   ///< the file was read whole (or is too large) and is not a player record
        Unavailable,  ///< the file could not be read at all; it is left untouched
    };

    struct LoadResult {
        LoadStatus status = LoadStatus::Missing;
        std::optional<PlayerRecord> record;
        /// Why the file was unreadable or unavailable; empty otherwise.
        std::string message;
        /// Where an undecodable file was moved; empty when nothing was moved.
        std::filesystem::path movedTo;
    };

    /// Reads the record. A file read whole that is not a valid player record (or one too large
    /// to be one) is renamed aside ("o.unreadable-N") so that the next save cannot destroy it
    /// and the player's data stays recoverable; the caller then starts from defaults as on a
    /// first start. A file that could not be read at all (no permission, an I/O error, too many
    /// open files, not a regular file...) is left in place and saves are held back for the rest
    /// of the run, as they are when the move aside fails. Once saves are held back, later loads
    /// report `Unavailable` again without touching the file.
    LoadResult load();

    /// Writes `record`, replacing the previous file only once the new one is complete. While
    /// saves are held back it writes nothing and returns a failure saying so. `cause` is only
    /// handed on to the listener.
    engine::StorageStatus save(const PlayerRecord& record, SaveCause cause) const;

    /// True once a load found a file it could not read or could not move aside.
    bool savesHeldBack() const { return heldBack_; }
    /// Why saves are held back (for logs); empty while they are not.
    const std::string& heldBackReason() const { return heldBackReason_; }
    /// Called once, with the reason, when saves become held back (the stderr line is written
    /// by the save file itself).
    void onSavesHeldBack(std::function<void(const std::string& reason)> listener) {
        onHeldBack_ = std::move(listener);
    }

    /// Called after every save asked for, held back or not, with its cause and whether it was
    /// written (the automation's event log: when and why saves happen, and which do not).
    void onSave(std::function<void(SaveCause cause, bool written)> listener) {
        onSave_ = std::move(listener);
    }

    /// True when writing to `path` could destroy progress: it is the save file (by name or, when
    /// both exist, the same file through another name), or one of the save file's companions in
    /// its folder (its temporaries, the files moved aside).
    bool claims(const std::filesystem::path& path) const;

    const std::filesystem::path& path() const { return path_; }

private:
    void holdBack(const std::string& reason);

    std::filesystem::path path_;
    engine::AtomicFile writer_;
    bool heldBack_ = false;
    std::string heldBackReason_;
    std::function<void(const std::string&)> onHeldBack_;
    std::function<void(SaveCause, bool)> onSave_;
};

}  // namespace tumbleseat
