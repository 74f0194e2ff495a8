/*
 * Caps how large this process's files may grow and lists the descriptors a child program would
 * inherit.
 */
#include "support/FileLimits.h"

#include <fcntl.h>
#include <signal.h>

#include <string>
#include <system_error>

namespace engine::test {

namespace fs = std::filesystem;

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    // Ignored before the limit drops, since the default action of SIGXFSZ ends the process.
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit moves, so the destructor can raise it again without privileges.
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
}

std::vector<fs::path> inheritedFiles() {
    std::vector<fs::path> files;
    std::error_code ec;
    // With an error code, an unreadable folder gives no entries and so an empty list.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        const int fd = std::stoi(entry.path().filename().string());
        if (fd <= 2) continue;
        const int flags = ::fcntl(fd, F_GETFD);
        // The directory listing's own descriptor is gone by now (flags < 0).
        if (flags < 0 || (flags & FD_CLOEXEC) != 0) continue;
        files.push_back(fs::read_symlink(entry.path(), ec));
    }
    return files;
}

}  // namespace engine::test
