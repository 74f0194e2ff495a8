#include "game/save/SaveFile.h"

#include "game/save/PlayerRecordCodec.h"

namespace tumbleseat {

SaveFile::LoadResult SaveFile::load() const {
    LoadResult result;
    engine::ReadResult read = engine::AtomicFile::readFile(path_, kMaxSaveFileBytes);
    if (read.status == engine::ReadStatus::Missing) {
        result.status = LoadStatus::Missing;
        return result;
    }
    if (read.status == engine::ReadStatus::Failed) {
        result.status = LoadStatus::Unreadable;
        result.message = read.message;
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
    engine::AtomicFile::MoveResult moved = engine::AtomicFile::moveAside(path_);
    if (moved.status) {
        result.movedTo = moved.movedTo;
        result.message += "; moved to " + moved.movedTo.string();
    } else {
        result.message += "; " + moved.status.message();
    }
    return result;
}

engine::StorageStatus SaveFile::save(const PlayerRecord& record) const {
    return writer_.write(path_, encodePlayerRecord(record));
}

}  // namespace tumbleseat
