/*
 * Encodes an image to PNG in memory and hands the bytes to the output file layer, either in one
 * call or through a file prepared beforehand. Both routes share the same helpers, so a failure is
 * printed to stderr and returned as a status with the same text.
 */
#include <cstdio>

#include "platform/render/Image.h"
#include "platform/render/ScreenTextures.h"
#include "platform/storage/OutputFile.h"
#include "platform/storage/Printable.h"

namespace engine {

namespace {

StorageStatus told(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return StorageStatus::failure(message);
}

StorageStatus cannotWrite(const std::string& path, const StorageStatus& why) {
    return told("savePng: cannot write '" + printable(path, 400) +
                "': " + printable(why.message(), 800));
}

// Encoded whole in memory first: a picture that cannot be encoded never touches the file.
std::vector<std::uint8_t> encoded(const std::string& path, const Image& image,
                                  StorageStatus& status) {
    // An empty result is the failure signal; otherwise `status` is left as it was, so callers pass
    // in one that holds success.
    std::vector<std::uint8_t> png = encodePng(image);
    if (png.empty())
        status = told("savePng: image is empty or malformed, '" + printable(path, 400) +
                      "' not written");
    return png;
}

}  // namespace

StorageStatus savePng(const std::string& path, const Image& image) {
    StorageStatus status = StorageStatus::success();
    const std::vector<std::uint8_t> png = encoded(path, image, status);
    if (!status) return status;
    const StorageStatus written = writeOutputFile(path, png);
    return written ? written : cannotWrite(path, written);
}

PngOutput::PngOutput(const std::string& path) : path_(path), file_(path) {
    if (!file_.status()) status_ = cannotWrite(path_, file_.status());
}

StorageStatus PngOutput::save(const Image& image) {
    // A failure sticks: once preparing, encoding or writing has failed, later calls return that
    // first status without writing or printing again.
    if (!status_) return status_;
    const std::vector<std::uint8_t> png = encoded(path_, image, status_);
    if (!status_) return status_;
    const StorageStatus written = file_.write(png);
    if (!written) status_ = cannotWrite(path_, written);
    return status_;
}

}  // namespace engine
