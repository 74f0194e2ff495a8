/*
 * Wraps SQLite's default VFS in a shim that returns errors on demand and otherwise hands each call
 * on. Opening a file through the shim puts a small header in front of the real file's storage and
 * installs a method table that consults the shared fault settings before forwarding. The FaultyVfs
 * object only changes those settings, so a change also reaches files that are already open. The
 * registration is made once and outlives the object.
 */
#include "FaultyVfs.h"

#include <cstring>

namespace engine::test {

namespace {

struct Faults {
    int readsSeen = 0;
    // An empty range, so no read fails until one is asked for.
    int failFirst = 0, failLast = -1;
    int writeError = 0;
    bool syncFails = false;
    bool readOnly = false;
    int syncs = 0;
};

Faults faults;
// Null until the first FaultyVfs is made, then kept for the rest of the program.
sqlite3_vfs* real = nullptr;
// Static because SQLite keeps the pointer to a registered VFS instead of copying the structure.
sqlite3_vfs shim;

// A file of the shim: its own header, then the real VFS's file.
struct File {
    // Must stay the first member: SQLite holds a pointer to it, which is cast back to File.
    sqlite3_file base;
    bool mainDb;
    // The real file starts right behind this header, in the same block; SQLite allocates that
    // block from szOsFile, which counts both.
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
const sqlite3_io_methods* methods(sqlite3_file* f) { return of(f)->inner()->pMethods; }

int xClose(sqlite3_file* f) { return methods(f)->xClose(of(f)->inner()); }

int xRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    if (of(f)->mainDb) {
        // Failed reads are counted too, so a range runs out as SQLite retries. Journal and WAL
        // reads are neither counted nor failed.
        const int n = ++faults.readsSeen;
        if (n >= faults.failFirst && n <= faults.failLast) return SQLITE_IOERR_READ;
    }
    return methods(f)->xRead(of(f)->inner(), out, amount, offset);
}

int xWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (faults.writeError != 0) return faults.writeError;
    return methods(f)->xWrite(of(f)->inner(), data, amount, offset);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    // Truncating changes the file as well, so it fails along with writes, but with its own code.
    if (faults.writeError != 0) return SQLITE_IOERR_TRUNCATE;
    return methods(f)->xTruncate(of(f)->inner(), size);
}

int xSync(sqlite3_file* f, int flags) {
    // A failing sync returns before the counter, so only syncs handed to the real file are
    // counted.
    if (faults.syncFails) return SQLITE_IOERR_FSYNC;
    ++faults.syncs;
    return methods(f)->xSync(of(f)->inner(), flags);
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return methods(f)->xFileSize(of(f)->inner(), size);
}
int xLock(sqlite3_file* f, int level) { return methods(f)->xLock(of(f)->inner(), level); }
int xUnlock(sqlite3_file* f, int level) { return methods(f)->xUnlock(of(f)->inner(), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return methods(f)->xCheckReservedLock(of(f)->inner(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return methods(f)->xFileControl(of(f)->inner(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return methods(f)->xSectorSize(of(f)->inner()); }
int xDeviceCharacteristics(sqlite3_file* f) {
    return methods(f)->xDeviceCharacteristics(of(f)->inner());
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return methods(f)->xShmMap(of(f)->inner(), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return methods(f)->xShmLock(of(f)->inner(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { methods(f)->xShmBarrier(of(f)->inner()); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return methods(f)->xShmUnmap(of(f)->inner(), deleteFlag);
}

// Version 2: shared memory for WAL, no memory-mapped reads (which would bypass xRead).
const sqlite3_io_methods kMethods = {2,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     nullptr,
                                     nullptr};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = of(f);
    // SQLite calls xClose only when this is set, so it must be null before any early return.
    file->base.pMethods = nullptr;
    file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (faults.readOnly) {
        // A read-only folder: nothing new can be made in it, and the database opens for
        // reading only, as the system's VFS does when the file refuses writing.
        if (!file->mainDb && (flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
        // Read-only excludes the other two open modes, so both bits are cleared before it is set.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = real->xOpen(real, name, file->inner(), flags, outFlags);
    // The test is on the real file's methods, not on rc: a VFS may set them even when opening
    // fails, and the file must then still be closed.
    if (file->inner()->pMethods) file->base.pMethods = &kMethods;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (faults.readOnly) return SQLITE_IOERR_DELETE;
    return real->xDelete(real, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    const int rc = real->xAccess(real, name, flags, out);
    // Only the question whether the file can be written is answered differently; checks for
    // existence keep the real answer.
    if (rc == SQLITE_OK && faults.readOnly && flags == SQLITE_ACCESS_READWRITE) *out = 0;
    return rc;
}
// This and the calls below pass the real VFS in place of the shim, since its functions expect
// their own structure.
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return real->xFullPathname(real, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { real->xDlError(real, n, out); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return real->xDlSym(real, h, sym); }
void xDlClose(sqlite3_vfs*, void* h) { real->xDlClose(real, h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int xSleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int xCurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return real->xGetLastError(real, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return real->xCurrentTimeInt64(real, out);
}

}  // namespace

FaultyVfs::FaultyVfs() {
    if (!real) {
        // Null asks for the default VFS.
        real = sqlite3_vfs_find(nullptr);
        std::memset(&shim, 0, sizeof shim);
        // Version 2 ends with xCurrentTimeInt64; the system call functions of version 3 stay null
        // and are not offered.
        shim.iVersion = 2;
        // Room for both parts: a 16-byte header and a real file of 120 bytes would ask for 136.
        shim.szOsFile = int(sizeof(File)) + real->szOsFile;
        shim.mxPathname = real->mxPathname;
        shim.zName = kName;
        shim.xOpen = xOpen;
        shim.xDelete = xDelete;
        shim.xAccess = xAccess;
        shim.xFullPathname = xFullPathname;
        shim.xDlOpen = xDlOpen;
        shim.xDlError = xDlError;
        shim.xDlSym = xDlSym;
        shim.xDlClose = xDlClose;
        shim.xRandomness = xRandomness;
        shim.xSleep = xSleep;
        shim.xCurrentTime = xCurrentTime;
        shim.xGetLastError = xGetLastError;
        shim.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The 0 keeps the shim from becoming the default, so connections that do not name it use
        // the real VFS.
        sqlite3_vfs_register(&shim, 0);
    }
    faults = Faults{};
}

FaultyVfs::~FaultyVfs() { faults = Faults{}; }

void FaultyVfs::failReads(int first, int last) {
    // Turns numbers counted from now into totals: after 10 reads, 3 to 6 becomes 13 to 16. Asking
    // for 1 to 0 gives 11 to 10, which no read matches.
    faults.failFirst = faults.readsSeen + first;
    faults.failLast = faults.readsSeen + last;
}
void FaultyVfs::failWrites(int code) { faults.writeError = code; }
void FaultyVfs::failSyncs(bool fail) { faults.syncFails = fail; }
void FaultyVfs::readOnly(bool on) { faults.readOnly = on; }
int FaultyVfs::syncs() const { return faults.syncs; }
// The read count is left running, because a pending range of failing reads is stated in it.
void FaultyVfs::resetCounts() { faults.syncs = 0; }

}  // namespace engine::test
