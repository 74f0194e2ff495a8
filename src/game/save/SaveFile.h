#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/PlayerRecord.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageStatus.h"

namespace tumbleseat {

/// The save file on disk: reads and writes whole PlayerRecords at one path, atomically.
/// Holds only the path and the writer; no file stays open between calls.
class SaveFile {
public:
    /// The save file's name inside the data folder.
    static constexpr std::string_view kFileName = "o";

    explicit SaveFile(std::filesystem::path path, engine::AtomicFile writer = {})
        : path_(std::move(path)), writer_(writer) {}

    enum class LoadStatus {
        Loaded,      ///< `record` holds the stored record
        Missing,     ///< no file: a first start
        Unreadable,  ///< a file exists but is not a player record, or could not be read
    };

    struct LoadResult {
        LoadStatus status = LoadStatus::Missing;
        std::optional<PlayerRecord> record;
        /// Why the file was unreadable; empty otherwise.
        std::string message;
        /// Where an undecodable file was moved; empty when nothing was moved.
        std::filesystem::path movedTo;
    };

    /// Reads the record. A file that exists but is not a valid player record (or is too large
    /// to be one) is renamed aside ("o.unreadable-N") so that the next save cannot destroy it
    /// and the player's data stays recoverable; the caller then starts from defaults as on a
    /// first start. A file that could not be read at all (an I/O error) is left in place.
    LoadResult load() const;

    /// Writes `record`, replacing the previous file only once the new one is complete.
    engine::StorageStatus save(const PlayerRecord& record) const;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    engine::AtomicFile writer_;
};

}  // namespace tumbleseat
