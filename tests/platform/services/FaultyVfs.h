#pragma once
// An SQLite VFS over the system's own that fails what a disk can fail: reads, writes, syncs, or
// the whole folder turned read-only, and counts the syncs. Open a database through it by its
// name; the faults apply to every file of that database (the database, its journal, its WAL).
#include <sqlite3.h>

namespace engine::test {

class FaultyVfs {
public:
    static constexpr const char* kName = "faulty";

    /// Registers the VFS (once per program) and clears every fault and count.
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    /// Reads of the database file numbered `first` to `last` (from 1, counted from now) fail
    /// as an I/O error would (EIO); an empty range (first > last) stops.
    void failReads(int first, int last);
    /// Every write fails with `code` (SQLITE_FULL for a full disk, SQLITE_IOERR_WRITE); 0 stops.
    void failWrites(int code);
    /// Every sync fails (an fsync error); false stops.
    void failSyncs(bool fail);
    /// The folder and the file become read-only: the database opens for reading only and no
    /// new file (journal, WAL) can be made beside it.
    void readOnly(bool on);
    /// Syncs done since the last `resetCounts` (the durable writes asked of the disk).
    int syncs() const;
    void resetCounts();
};

}  // namespace engine::test
