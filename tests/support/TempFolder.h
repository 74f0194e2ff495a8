#pragma once
// Files for tests: a folder of one's own that goes away with the test, and whole-file reads
// and writes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

/// A fresh folder under the system's temporary folder, removed with everything in it when the
/// test ends.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "ts-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// The names of the entries directly inside the folder, sorted.
    std::vector<std::string> fileNames() const;

private:
    std::filesystem::path path_;
};

/// The whole file at `path` (empty when it cannot be read).
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
/// Replaces the file at `path` with `bytes`, plainly (not atomically).
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace engine::test
