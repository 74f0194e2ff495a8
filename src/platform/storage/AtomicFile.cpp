/*
 * Replaces, reads and moves aside whole files through POSIX calls, reporting each failure as a
 * status with a message. A write goes through a temporary file in the target's folder, and the
 * steps must keep their order: data synced, descriptor closed, rename, folder synced. A read
 * checks the type and size of the open descriptor before it takes any bytes, and holds to the size
 * limit even if the file grows meanwhile. Injected faults are tested just before the real step
 * they replace, so the same clean-up and messages can be exercised.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/storage/FileSystemBackEnd.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Bounds the search in `moveAside`, which gives up with a failure once this many names are taken.
constexpr int kMaxAsideNames = 10000;

std::string describe(const char* step, const fs::path& path, int err) {
    return std::string("storage: ") + step + " '" + path.string() + "': " + std::strerror(err);
}

std::string injectedMessage(const char* step, const fs::path& path) {
    return std::string("storage: ") + step + " '" + path.string() + "': injected fault";
}

// Closes a descriptor on every exit path of `write`.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    // Returns the result of the close, which `write` must see before it renames. Clearing `fd_`
    // even after an error makes a second call, or the destructor, do nothing, so a reused
    // descriptor number is never closed by mistake.
    int close() {
        int rc = 0;
        if (fd_ >= 0) rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// One call may take fewer bytes than asked: if 6 of 10 are taken, the next pass offers the other
// 4. An interrupted call is retried. `err` is set only when the result is false.
bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& err) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A bare file name has an empty parent path, which cannot be opened as a folder; "." stands for
// the same place.
fs::path folderOf(const fs::path& target) {
    fs::path parent = target.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// Clears what earlier interrupted writes of this target left behind. Errors from opening the
// folder or removing a file are ignored, since the new content is already in place.
void removeStaleTemps(const fs::path& target, const fs::path& keep) {
    const std::string prefix = AtomicFile::tempPrefix(target);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folderOf(target), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path() != keep) fs::remove(entry.path(), ec);
    }
}

}  // namespace

// For "save.dat" this gives ".save.dat.tmp-", to which `write` adds six characters for `mkostemp`
// to fill in.
std::string AtomicFile::tempPrefix(const fs::path& target) {
    // Appended piecewise: g++ 12 warns falsely (-Wrestrict) on "literal" + std::string.
    std::string prefix(".");
    prefix.append(target.filename().string()).append(".tmp-");
    return prefix;
}

StorageStatus AtomicFile::write(const fs::path& target, std::span<const std::uint8_t> bytes) const {
    if (target.filename().empty()) {
        return StorageStatus::failure("storage: write target '" + target.string() +
                                      "' has no file name");
    }
    const fs::path folder = folderOf(target);
    // The temporary sits beside the target because a rename cannot cross file systems.
    std::string tempName = (folder / (tempPrefix(target) + "XXXXXX")).string();

    if (injected(Step::CreateTemp))
        return StorageStatus::failure(injectedMessage("create", target));
    // `mkostemp` writes the chosen name over the X's, so it needs a writable, null-terminated
    // copy.
    std::vector<char> templ(tempName.begin(), tempName.end());
    templ.push_back('\0');
    Descriptor fd(::mkostemp(templ.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return StorageStatus::failure(describe("create temporary for", target, errno));
    const fs::path temp(templ.data());

    // The message is built before this runs, so the close and unlink cannot disturb the `errno` it
    // reports. Closing again after the explicit close is harmless.
    auto fail = [&](std::string message) {
        fd.close();
        ::unlink(temp.c_str());
        return StorageStatus::failure(std::move(message));
    };
    // An empty result means carry on. A crash fault skips `fail`, so the temporary stays on disk
    // as it would after a power cut.
    auto stop = [&](Step step, const char* what) -> std::optional<StorageStatus> {
        if (!injected(step)) return std::nullopt;
        if (fault_->crash) return StorageStatus::failure(injectedMessage(what, target));
        return fail(injectedMessage(what, target));
    };

    if (auto s = stop(Step::WriteTemp, "write")) return *s;
    int err = 0;
    if (!writeAll(fd.get(), bytes, err)) return fail(describe("write", temp, err));

    if (auto s = stop(Step::SyncTemp, "sync")) return *s;
    // The data must reach the disk before the rename, or a power cut could leave the target's name
    // on incomplete content.
    if (::fsync(fd.get()) != 0) return fail(describe("sync", temp, errno));
    // Some file systems report a write error only on close, so this too is checked while the old
    // file is still in place.
    if (fd.close() != 0) return fail(describe("close", temp, errno));

    if (auto s = stop(Step::Rename, "rename")) return *s;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return fail(describe("rename temporary over", target, errno));
    }

    // The rename is done: from here the new content is the file, nothing to clean up.
    removeStaleTemps(target, temp);
    if (injected(Step::SyncFolder))
        return StorageStatus::failure(injectedMessage("sync folder of", target));
    // Syncing the folder makes the rename itself last through a power cut.
    if (int syncErr = syncFolder(folder))
        return StorageStatus::failure(describe("sync folder", folder, syncErr));
    return StorageStatus::success();
}

ReadResult AtomicFile::readFile(const fs::path& path, std::size_t maxBytes) {
    return readWith(path, maxBytes, std::nullopt);
}

ReadResult AtomicFile::read(const fs::path& path, std::size_t maxBytes) const {
    return readWith(path, maxBytes, fault_);
}

ReadResult AtomicFile::readWith(const fs::path& path, std::size_t maxBytes,
                                const std::optional<Fault>& fault) {
    ReadResult result;
    // The error an injected fault stands for at `step`, or 0 for none.
    auto injectedError = [&](Step step) {
        if (!fault || fault->step != step) return 0;
        return fault->error != 0 ? fault->error : EIO;
    };
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever, and a
    // device could block likewise. The type is checked before anything is read.
    int fd = -1;
    // Setting `errno` sends an injected error down the same branch as a real one, so an injected
    // ENOENT also gives `Missing`.
    if (int err = injectedError(Step::Open)) {
        errno = err;
    } else {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    }
    if (fd < 0) {
        result.status = (errno == ENOENT) ? ReadStatus::Missing : ReadStatus::Failed;
        result.message = describe("open", path, errno);
        return result;
    }
    Descriptor guard(fd);
    struct stat st {};
    if (int err = injectedError(Step::Stat)) {
        // Only the message is set here and in the similar returns below; the status stays as a new
        // `ReadResult` has it, which must be `Failed` to keep the header's promise.
        result.message = describe("stat", path, err);
        return result;
    }
    if (::fstat(fd, &st) != 0) {
        result.message = describe("stat", path, errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.message = "storage: '" + path.string() + "' is not a regular file";
        return result;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        result.status = ReadStatus::TooLarge;
        result.message = "storage: '" + path.string() + "' holds " + std::to_string(st.st_size) +
                         " bytes, more than the limit of " + std::to_string(maxBytes);
        return result;
    }
    // A regular file: blocking reads are what we want from here on.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        result.message = describe("set blocking mode of", path, errno);
        return result;
    }

    // Read up to one byte past the cap, in case the file grew after fstat.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        // With a limit of 150 and a file that was 100 bytes, the buffer starts at 101 and can grow
        // to 151. Once those are full the resize changes nothing, the loop ends, and 151 bytes
        // prove the file too large. An unchanged file needs no growth, as the spare byte leaves
        // room for the read that finds the end.
        if (done == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        if (done == bytes.size()) break;
        if (int err = injectedError(Step::Read)) {
            result.message = describe("read", path, err);
            return result;
        }
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.message = describe("read", path, errno);
            return result;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) {
        result.status = ReadStatus::TooLarge;
        result.message = "storage: '" + path.string() + "' grew beyond the limit of " +
                         std::to_string(maxBytes) + " bytes";
        return result;
    }
    // Drops the spare room, and also fits the result to a file that shrank after its size was
    // taken.
    bytes.resize(done);
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

AtomicFile::MoveResult AtomicFile::moveAsideFile(const fs::path& path) const {
    if (injected(Step::MoveAside)) {
        MoveResult result;
        result.status = StorageStatus::failure(
            describe("move aside", path, fault_->error != 0 ? fault_->error : EIO));
        return result;
    }
    return moveAside(path);
}

AtomicFile::MoveResult AtomicFile::moveAside(const fs::path& path) {
    MoveResult result;
    std::error_code ec;
    // Looks at the link itself rather than its target, so a dangling symbolic link can still be
    // moved aside.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        result.status =
            StorageStatus::failure("storage: nothing to move aside at '" + path.string() + "'");
        return result;
    }
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        fs::path candidate = path;
        candidate += ".unreadable-" + std::to_string(n);
        // Renaming straight away, instead of first testing whether the name is free, leaves no gap
        // in which another process could take it.
        int err = renameNoReplace(path, candidate);
        if (err == 0) {
            result.movedTo = candidate;
            return result;
        }
        // Only a taken name is worth another number; any other error ends the search.
        if (err != EEXIST) {
            result.status = StorageStatus::failure(describe("move aside", path, err));
            return result;
        }
    }
    result.status =
        StorageStatus::failure("storage: no free name to move '" + path.string() + "' aside");
    return result;
}

}  // namespace engine
