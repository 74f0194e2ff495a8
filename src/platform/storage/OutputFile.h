#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "platform/storage/StorageStatus.h"

namespace engine {

/// The files the game writes when asked to (an event log, a recording, a picture), wherever the
/// caller points them: a regular file, a FIFO, a device. Every descriptor is close-on-exec, so
/// no program the game starts inherits one, and nothing waits on a FIFO that nobody reads.

/// Opens `path` for writing a stream, created or emptied. A FIFO with no reader is refused at
/// once (a FIFO with a reader works as a file does). Null, with `error` saying why, on failure.
std::FILE* openOutputStream(const std::filesystem::path& path, std::string& error);

/// Writes `bytes` as the whole content of `path`. A new or regular file is written through
/// AtomicFile (a temporary, then a rename), so no partial file ever stands under its name; a
/// symbolic link is followed, so the file it points at is the one replaced. A FIFO or a device
/// is written in place, opened as `openOutputStream` opens it. Every write and the close are
/// checked.
StorageStatus writeOutputFile(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes);

/// `writeOutputFile` in two steps, for bytes that take long to make: the target is opened, or
/// checked, before the work, so that one that cannot take them fails at once. A FIFO or a
/// device is opened then and held (a FIFO with no reader is refused); a new or regular file's
/// folder must be there and take new files, and nothing is created in it until `write`.
class PreparedOutput {
public:
    explicit PreparedOutput(const std::filesystem::path& path);
    ~PreparedOutput();
    PreparedOutput(const PreparedOutput&) = delete;
    PreparedOutput& operator=(const PreparedOutput&) = delete;

    /// Why the target cannot be written; success when it may be.
    const StorageStatus& status() const { return status_; }
    /// Writes `bytes` as the whole content, once; fails with `status()` when that failed.
    StorageStatus write(std::span<const std::uint8_t> bytes);

private:
    std::filesystem::path target_;
    int inPlace_ = -1;  // the open FIFO or device, written in place
    StorageStatus status_ = StorageStatus::success();
};

}  // namespace engine
