#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/OutputFile.h"
#include "platform/storage/StorageStatus.h"

namespace engine {

/// An 8-bit image in memory, rows top-down, tightly packed (no row padding).
struct Image {
    int width = 0;
    int height = 0;
    int channels = 3;  ///< 3 = RGB, 4 = RGBA
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    /// Pointer to the pixel at (x, y); the caller keeps x, y in range.
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                                   static_cast<std::size_t>(channels);
    }
};

/// Writes `image` as a PNG file through `writeOutputFile`: a regular file is replaced only once
/// the whole picture is on disk; a FIFO with no reader is refused. On failure the status (also
/// written to stderr) says why, the path quoted.
StorageStatus savePng(const std::string& path, const Image& image);

/// A PNG whose picture takes long to draw: its file is opened, or checked, first (see
/// PreparedOutput), so that one nobody can take (a FIFO that nobody reads, a missing folder)
/// fails before the drawing. Failures are told as `savePng` tells them.
class PngOutput {
public:
    explicit PngOutput(const std::string& path);
    /// Why the file cannot be written; success when it may be.
    const StorageStatus& status() const { return status_; }
    StorageStatus save(const Image& image);

private:
    std::string path_;
    PreparedOutput file_;
    StorageStatus status_ = StorageStatus::success();
};

}  // namespace engine
