#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace tumbleseat {

class SaveFile;

/// Everything the data folder holds for the player, which no output the game writes on request
/// (the event log, a recording, a screenshot, the chair sheet) may ever replace: the save file
/// and its companions, the leaderboards' database with its journals and the copies moved aside,
/// and the shares in `Shared/`.
class PlayerFiles {
public:
    /// The data folder of `save` (the folder it lies in).
    explicit PlayerFiles(const SaveFile& save);

    /// Why writing `output` would destroy some of the player's data, or nullopt when it may be
    /// written. Other spellings of a path count (symbolic links, "..", hard links of an
    /// existing file).
    std::optional<std::string> refuse(const std::filesystem::path& output) const;

private:
    bool isLeaderboardFile(const std::filesystem::path& canonical) const;
    bool isShared(const std::filesystem::path& canonical) const;
    bool linksToPlayerFile(const std::filesystem::path& output) const;

    const SaveFile& save_;
    std::filesystem::path folder_;
};

}  // namespace tumbleseat
