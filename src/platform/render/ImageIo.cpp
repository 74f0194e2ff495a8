#include <cstdio>

#include "platform/render/Image.h"
#include "platform/render/ScreenTextures.h"
#include "platform/storage/OutputFile.h"
#include "platform/storage/Printable.h"

namespace engine {

StorageStatus savePng(const std::string& path, const Image& image) {
    const std::string shown = printable(path, 400);
    // Encoded whole in memory first: a picture that cannot be encoded never touches the file.
    const std::vector<std::uint8_t> png = encodePng(image);
    if (png.empty()) {
        const std::string message =
            "savePng: image is empty or malformed, '" + shown + "' not written";
        std::fprintf(stderr, "%s\n", message.c_str());
        return StorageStatus::failure(message);
    }
    const StorageStatus written = writeOutputFile(path, png);
    if (!written) {
        const std::string message =
            "savePng: cannot write '" + shown + "': " + printable(written.message(), 800);
        std::fprintf(stderr, "%s\n", message.c_str());
        return StorageStatus::failure(message);
    }
    return written;
}

}  // namespace engine
