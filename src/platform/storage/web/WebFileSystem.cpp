// The file system of a page: emscripten's in-memory folders, the data folder among them backed
// by IndexedDB. The page's own script (storage.js) reads that folder in before the game starts
// and writes it back when asked here; under node the host's disk is seen directly.
#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/storage/FileSystemBackEnd.h"
#include "platform/storage/StorageProblems.h"

namespace engine {

int syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) err = errno;
    ::close(fd);
    if (err != 0) return err;
    // The write-back runs after this call returns, in one IndexedDB transaction: a page closed
    // before it commits keeps the previous files, never a part of the new ones. What goes wrong
    // there comes back through tumbleseat_web_storage_problem.
    EM_ASM(
        {
            if (Module["tumbleseatFlush"]) Module["tumbleseatFlush"](UTF8ToString($0));
        },
        folder.c_str());
    return 0;
}

int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
    if (errno != EMLINK && errno != EPERM) return errno;
    // The page's folders have no hard links. Only this game's one thread touches them, so
    // nothing can take the name between the check and the rename.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace engine

// The page's storage script tells the game what went wrong after a write had returned.
extern "C" EMSCRIPTEN_KEEPALIVE void tumbleseat_web_storage_problem(const char* message) {
    engine::reportStorageProblem(message ? message : "");
}
