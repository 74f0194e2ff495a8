/*
 * Writes whole outputs to files, FIFOs and devices, and opens output streams on them.
 * PreparedOutput chooses the route in its constructor: an existing target that is not a regular
 * file is opened at once and held in inPlace_, while other targets are left to AtomicFile when
 * write is called. writeOutputFile simply runs both steps back to back, and openOutputStream skips
 * the choice and opens the path directly.
 */
#include "platform/storage/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/Printable.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string describe(const char* step, const fs::path& path, int err) {
    return std::string("storage: ") + step + " '" + printable(path.string(), 400) +
           "': " + (err == ENXIO ? "it is a FIFO with no reader" : std::strerror(err));
}

// O_NONBLOCK makes opening a FIFO with no reader fail with ENXIO instead of waiting for one;
// once open, writes block again, as a slow reader expects.
int openForWriting(const fs::path& path, int& err) {
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        err = errno;
        return -1;
    }
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and only
    // O_NONBLOCK is taken out.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        err = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

StorageStatus writeAllAndClose(int fd, const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may accept fewer bytes than offered. If 4 of 10 are taken, the next call starts at
        // offset 4 with 6 left. A call interrupted by a signal is repeated from the same offset.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return StorageStatus::failure(describe("write", path, err));
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a delayed write error only at close, so a failure here fails the
    // whole write.
    if (::close(fd) != 0) return StorageStatus::failure(describe("close", path, errno));
    return StorageStatus::success();
}

// A bare name such as "log.txt" has an empty parent, which the access check could not look up, so
// it stands for the working directory.
fs::path folderOf(const fs::path& target) {
    const fs::path parent = target.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

std::FILE* openOutputStream(const fs::path& path, std::string& error) {
    int err = 0;
    const int fd = openForWriting(path, err);
    if (fd < 0) {
        error = describe("open", path, err);
        return nullptr;
    }
    std::FILE* out = ::fdopen(fd, "w");
    if (!out) {
        // errno goes into the message before close can overwrite it. When fdopen succeeds, the
        // stream owns the descriptor and fclose releases it.
        error = describe("open", path, errno);
        ::close(fd);
    }
    return out;
}

StorageStatus writeOutputFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return PreparedOutput(path).write(bytes);
}

PreparedOutput::PreparedOutput(const fs::path& path) : target_(path) {
    std::error_code ec;
    // AtomicFile ends in a rename, which would replace the link itself, so the target becomes the
    // file the link leads to.
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        const fs::path resolved = fs::canonical(path, ec);
        if (!ec) target_ = resolved;
    }
    const fs::file_status status = fs::status(target_, ec);
    // Renaming a temporary over a FIFO or a device would replace the node itself.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        int err = 0;
        inPlace_ = openForWriting(target_, err);
        // inPlace_ stays negative here, as it does for a regular file. The failed status_ is what
        // stops write from going on to AtomicFile.
        if (inPlace_ < 0) status_ = StorageStatus::failure(describe("open", target_, err));
        return;
    }
    // What AtomicFile's temporary will need, asked without leaving anything behind.
    if (::faccessat(AT_FDCWD, folderOf(target_).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        status_ = StorageStatus::failure(describe("create temporary for", target_, errno));
}

PreparedOutput::~PreparedOutput() {
    if (inPlace_ >= 0) ::close(inPlace_);
}

StorageStatus PreparedOutput::write(std::span<const std::uint8_t> bytes) {
    if (!status_) return status_;
    if (inPlace_ < 0) return AtomicFile().write(target_, bytes);
    // writeAllAndClose closes the descriptor on every path, so ownership is given up first.
    // Otherwise the destructor would close the same number again, by then perhaps another open
    // file.
    const int fd = inPlace_;
    inPlace_ = -1;
    return writeAllAndClose(fd, target_, bytes);
}

}  // namespace engine
