#pragma once
// The process's files as a fault finds them: a disk that fills up, and descriptors a started
// program would inherit.
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::test {

/// While it lives, no file of this process grows past `bytes`: a write beyond fails with EFBIG
/// (SIGXFSZ is ignored), as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

/// The files this process holds open without close-on-exec (standard input, output and error
/// apart), as the paths their descriptors lead to.
std::vector<std::filesystem::path> inheritedFiles();

}  // namespace engine::test
