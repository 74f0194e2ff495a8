/*
 * Loads and saves the player's record at one path and keeps a save it could not read from being
 * overwritten. load() sorts the outcome into missing, unavailable, unreadable or loaded; when a
 * file cannot be read, or is bad and cannot be moved away, it calls holdBack(). From then on the
 * shared heldBack_ flag makes save() refuse and load() repeat the reason, so load() has to run
 * before the first save() for the protection to work.
 */
#include "game/save/SaveFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <system_error>

#include "game/save/PlayerRecordCodec.h"

namespace tumbleseat {

namespace fs = std::filesystem;

SaveFile::LoadResult SaveFile::load() {
    LoadResult result;
    if (heldBack_) {
        result.status = LoadStatus::Unavailable;
        result.message = heldBackReason_;
        return result;
    }
    engine::ReadResult read = writer_.read(path_, kMaxSaveFileBytes);
    if (read.status == engine::ReadStatus::Missing) {
        result.status = LoadStatus::Missing;
        return result;
    }
    if (read.status == engine::ReadStatus::Failed) {
        result.status = LoadStatus::Unavailable;
        result.message = read.message;
        // The contents are unknown and may be a good save, so the file stays where it is and
        // saving stops instead.
        holdBack(read.message);
        return result;
    }

    std::string why = read.message;
    if (read.ok()) {
        PlayerRecordDecodeResult decoded = decodePlayerRecord(read.bytes);
        if (decoded.ok()) {
            result.status = LoadStatus::Loaded;
            result.record = std::move(decoded.record);
            return result;
        }
        why = decoded.error;
    }

    result.status = LoadStatus::Unreadable;
    result.message = why;
    // Once the bad file has another name, the path is free and later saves can go ahead without a
    // hold.
    engine::AtomicFile::MoveResult moved = writer_.moveAsideFile(path_);
    if (moved.status) {
        result.movedTo = moved.movedTo;
        result.message += "; moved to " + moved.movedTo.string();
    } else {
        // The bad file still carries the save file's name: the next save would destroy it.
        result.message += "; " + moved.status.message();
        holdBack(result.message);
    }
    return result;
}

void SaveFile::holdBack(const std::string& reason) {
    // The first reason wins, and the warning and callback happen once.
    if (heldBack_) return;
    heldBack_ = true;
    heldBackReason_ = reason;
    std::fprintf(stderr, "save: %s; progress of this run will not be saved\n", reason.c_str());
    if (onHeldBack_) onHeldBack_(reason);
}

engine::StorageStatus SaveFile::save(const PlayerRecord& record, SaveCause cause) const {
    if (heldBack_) {
        // Listeners hear of refused saves too, with false, just as for a failed write.
        if (onSave_) onSave_(cause, false);
        return engine::StorageStatus::failure("save: held back, the save file '" + path_.string() +
                                              "' could not be read: " + heldBackReason_);
    }
    engine::StorageStatus status = writer_.write(path_, encodePlayerRecord(record));
    if (onSave_) onSave_(cause, status.ok());
    return status;
}

bool SaveFile::claims(const fs::path& candidate) const {
    std::error_code ec;
    // weakly_canonical resolves symbolic links and ".." in the part that exists, so another
    // spelling of the same place compares equal.
    const fs::path mine = fs::weakly_canonical(fs::absolute(path_, ec), ec);
    const fs::path theirs = fs::weakly_canonical(fs::absolute(candidate, ec), ec);
    if (mine == theirs) return true;
    // A hard link (or a bind mount) of the save file under another name.
    struct stat a {
    }, b{};
    if (::stat(path_.c_str(), &a) == 0 && ::stat(candidate.c_str(), &b) == 0 &&
        a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        return true;
    // Side files are claimed in the save file's own directory only.
    if (theirs.parent_path() != mine.parent_path()) return false;
    const std::string name = theirs.filename().string();
    const std::string own = mine.filename().string();
    const std::string aside = own + ".unreadable-";
    // Searching from position 0 makes rfind a starts-with test, so whatever follows the prefix is
    // accepted.
    return name.rfind(aside, 0) == 0 || name.rfind(engine::AtomicFile::tempPrefix(mine), 0) == 0;
}

}  // namespace tumbleseat
