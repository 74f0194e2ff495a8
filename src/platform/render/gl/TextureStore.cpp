/*
 * Owns GL textures behind integer ids, plus a 1x1 white one made at construction. create() and
 * update() check the image before touching GL, so a refused one leaves the store as it was.
 * uploadTexture() also works alone on textures the store does not own, and takes the one- and
 * two-channel data that the store refuses. A GL context must be current from construction to
 * destruction.
 */
#include "gl/TextureStore.h"

#include <cstdio>

namespace engine {
namespace {

// Accepts sides of 1 to 8192 and three or four channels. The buffer's length is not known here:
// the caller must supply width * height * channels bytes.
bool validImage(const char* what, int width, int height, int channels, const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 ||
        (channels != 3 && channels != 4) || !pixels) {
        std::fprintf(stderr, "render: %s: bad image %dx%d with %d channels\n", what, width, height,
                     channels);
        return false;
    }
    return true;
}

}  // namespace

// Replaces the texture's whole storage, so size and format may differ from before. It leaves the
// texture bound and the unpack alignment at 1, which later GL calls will see. A channel count
// outside 2 to 4 is read as single red.
void uploadTexture(GLuint texture, int width, int height, int channels,
                   const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // RGB, RG and single-channel rows are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = channels == 4   ? GL_RGBA
                          : channels == 3 ? GL_RGB
                          : channels == 2 ? GL_RG
                                          : GL_RED;
    const GLenum internal = channels == 4   ? GL_RGBA8
                            : channels == 3 ? GL_RGB8
                            : channels == 2 ? GL_RG8
                                            : GL_R8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 is filled. GL's default minifying filter expects mipmaps, and without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextureStore::TextureStore() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    uploadTexture(white_, 1, 1, 4, white);
}

TextureStore::~TextureStore() {
    for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.gl);
    glDeleteTextures(1, &white_);
}

TextureId TextureStore::create(int width, int height, int channels, const std::uint8_t* pixels) {
    if (!validImage("createTexture", width, height, channels, pixels)) return kNoTexture;
    Entry entry{0, width, height, channels};
    glGenTextures(1, &entry.gl);
    uploadTexture(entry.gl, width, height, channels, pixels);
    // Ids count upwards and destroy() does not give them back, so an old id does not come to name
    // a newer texture.
    const TextureId id = next_++;
    entries_.emplace(id, entry);
    return id;
}

bool TextureStore::update(TextureId id, int width, int height, int channels,
                          const std::uint8_t* pixels) {
    auto it = entries_.find(id);
    if (it == entries_.end()) {
        std::fprintf(stderr, "render: updateTexture: unknown texture id %u\n", id);
        return false;
    }
    if (!validImage("updateTexture", width, height, channels, pixels)) return false;
    // The GL name stays the same, so holders of the id see the new image without being told.
    uploadTexture(it->second.gl, width, height, channels, pixels);
    it->second.width = width;
    it->second.height = height;
    it->second.channels = channels;
    return true;
}

void TextureStore::destroy(TextureId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) {
        std::fprintf(stderr, "render: destroyTexture: unknown texture id %u\n", id);
        return;
    }
    // The entry holds the GL name, so the texture is deleted before the entry is erased.
    glDeleteTextures(1, &it->second.gl);
    entries_.erase(it);
}

// An unknown id gives null without a message, unlike in update() and destroy().
const TextureStore::Entry* TextureStore::find(TextureId id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
