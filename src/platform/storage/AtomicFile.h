#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/storage/StorageStatus.h"

namespace engine {

/// Whole-file storage that never leaves a half-written file under the target's name.
///
/// `write` puts the bytes in a hidden temporary file next to the target (".<name>.tmp-XXXXXX"),
/// fsyncs it, renames it over the target and fsyncs the folder. Until the rename the old file
/// is untouched; after it the new one is complete. A crash in between leaves at most a stray
/// temporary, which never carries the target's name and is removed by the next successful
/// write of the same target.
///
/// An AtomicFile holds no file handle between calls; it only carries an optional fault for
/// tests, so a default-constructed one is the normal writer.
class AtomicFile {
public:
    /// The steps of `write`, in order, then those of `read`, then `moveAside`; used to inject
    /// faults.
    enum class Step {
        CreateTemp,
        WriteTemp,
        SyncTemp,
        Rename,
        SyncFolder,
        Open,
        Stat,
        Read,
        MoveAside
    };

    /// A test fault: `write` or `read` fails at `step`. With `crash` false a write fails as a
    /// real error would (removing its temporary); with `crash` true it stops dead as a power cut
    /// would, leaving whatever it had written on disk. A read or a move aside fails with the
    /// system error `error` (EIO when 0), as the real call would.
    struct Fault {
        Step step;
        bool crash = false;
        int error = 0;
    };

    AtomicFile() = default;
    explicit AtomicFile(Fault fault) : fault_(fault) {}

    /// Replaces the file at `target` with `bytes`. `target`'s folder must exist. On failure the
    /// previous file (if any) is left as it was and the temporary is removed; the message names
    /// the step and the system error. One exception: if only the final folder sync fails, the
    /// new content is already in place, and the failure is still reported.
    StorageStatus write(const std::filesystem::path& target,
                        std::span<const std::uint8_t> bytes) const;

    /// Reads the whole file at `path` if it holds at most `maxBytes` bytes. A file that does not
    /// exist gives `Missing`; a larger regular file `TooLarge` (without reading it); anything
    /// that is not a regular file (a folder, a FIFO, a device), and any error of open, stat or
    /// read, gives `Failed`. The file is opened without blocking, so a FIFO or a device is
    /// refused by its type and never waited on.
    static ReadResult readFile(const std::filesystem::path& path, std::size_t maxBytes);

    /// `readFile`, honouring this writer's injected read fault (Open, Stat or Read).
    ReadResult read(const std::filesystem::path& path, std::size_t maxBytes) const;

    /// The result of `moveAside`: the new path on success.
    struct MoveResult {
        StorageStatus status = StorageStatus::success();
        std::filesystem::path movedTo;
    };

    /// Renames the file at `path` to the first unused "<name>.unreadable-N" (N = 1, 2, ...) in
    /// the same folder, never replacing an existing file, so an unreadable file is kept for
    /// inspection while its name becomes free.
    static MoveResult moveAside(const std::filesystem::path& path);
    /// `moveAside`, honouring this writer's injected MoveAside fault.
    MoveResult moveAsideFile(const std::filesystem::path& path) const;

    /// The prefix of the temporary files `write` makes for `target` (for tests and cleanup).
    static std::string tempPrefix(const std::filesystem::path& target);

private:
    static ReadResult readWith(const std::filesystem::path& path, std::size_t maxBytes,
                               const std::optional<Fault>& fault);
    bool injected(Step step) const { return fault_ && fault_->step == step; }

    std::optional<Fault> fault_;
};

}  // namespace engine
