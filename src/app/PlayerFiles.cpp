/*
 * Tells whether writing to a path would hit the player's own data, and words the reason. The
 * constructor resolves the data folder once into canonical form, and every later path comparison
 * relies on that form. refuse asks the save file first, then compares the canonical output with
 * the leaderboard files and the shares, and last compares device and inode numbers for existing
 * files whose paths tell nothing.
 */
#include "app/PlayerFiles.h"

#include <sys/stat.h>

#include <string_view>
#include <system_error>

#include "app/script/Quote.h"
#include "game/save/SaveFile.h"
#include "platform/services/DesktopShareSheet.h"
#include "platform/services/LocalGameServices.h"

namespace tumbleseat {

namespace fs = std::filesystem;

namespace {

// weakly_canonical resolves symbolic links and ".." in the part that exists, so another
// spelling of the same place compares equal.
fs::path canonicalOf(const fs::path& path) {
    // Errors land in ec instead of being thrown. If resolving fails, the path is only tidied
    // lexically, so links in it stay as they are.
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    const fs::path resolved = fs::weakly_canonical(ec ? path : absolute, ec);
    return ec ? absolute.lexically_normal() : resolved;
}

// Inode numbers are unique only within one device, so both must match. A path that stat can't read
// counts as a different file.
bool sameFile(const struct stat& a, const fs::path& other) {
    struct stat b {};
    return ::stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

PlayerFiles::PlayerFiles(const SaveFile& save)
    : save_(save), folder_(canonicalOf(save.path().parent_path())) {}

bool PlayerFiles::isLeaderboardFile(const fs::path& canonical) const {
    if (canonical.parent_path() != folder_) return false;
    // The database, its journals (-journal, -wal, -shm) and the copies moved aside.
    const std::string name = canonical.filename().string();
    const std::string_view db = engine::LocalGameServices::kFileName;
    // The database name must end the file name or be followed by '-' or '.'. Were it a.db,
    // a.db-wal and a.db.old would match but a.db2 would not.
    if (name.rfind(db, 0) != 0) return false;
    return name.size() == db.size() || name[db.size()] == '-' || name[db.size()] == '.';
}

bool PlayerFiles::isShared(const fs::path& canonical) const {
    const fs::path shared = folder_ / engine::DesktopShareSheet::kFolderName;
    // Comparing whole path components keeps out a sibling folder whose name merely begins the
    // same; the shares folder itself does match.
    auto it = canonical.begin();
    for (auto s = shared.begin(); s != shared.end(); ++s, ++it)
        if (it == canonical.end() || *it != *s) return false;
    return true;
}

bool PlayerFiles::linksToPlayerFile(const fs::path& output) const {
    struct stat target {};
    // Only an existing regular file can be a second name of another, so a new output passes here
    // at once.
    if (::stat(output.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return false;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        if (isLeaderboardFile(entry.path()) && sameFile(target, entry.path())) return true;
    const fs::path shared = folder_ / engine::DesktopShareSheet::kFolderName;
    for (const auto& entry : fs::recursive_directory_iterator(shared, ec))
        if (sameFile(target, entry.path())) return true;
    return false;
}

std::optional<std::string> PlayerFiles::refuse(const fs::path& output) const {
    if (save_.claims(output))
        return "it is the save file '" + printable(save_.path().string()) +
               "' or one of its files; writing there would destroy the progress";
    const fs::path canonical = canonicalOf(output);
    if (isLeaderboardFile(canonical))
        return "it is the leaderboards' database or one of its files in the data folder";
    if (isShared(canonical)) return "it is in the player's shares in the data folder";
    // A hard link (or a bind mount) of one of them under another name.
    if (linksToPlayerFile(output))
        return "it is another name of the leaderboards' database or of a share in the data folder";
    return std::nullopt;
}

}  // namespace tumbleseat
