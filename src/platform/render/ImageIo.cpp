#include <stb/stb_image_write.h>

#include <cstdio>

#include "platform/render/Image.h"

namespace engine {

bool savePng(const std::string& path, const Image& image) {
    if (image.empty() || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() < static_cast<std::size_t>(image.width) *
                                  static_cast<std::size_t>(image.height) *
                                  static_cast<std::size_t>(image.channels)) {
        std::fprintf(stderr, "savePng: image is empty or malformed, %s not written\n",
                     path.c_str());
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, image.channels,
                        image.pixels.data(), image.width * image.channels)) {
        std::fprintf(stderr, "savePng: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
