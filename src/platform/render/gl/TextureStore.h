#pragma once

#include <cstdint>
#include <unordered_map>

#include "GlApi.h"
#include "platform/render/RenderFrame.h"

namespace engine {

/// The GL textures that the game refers to by TextureId. Ids count up and are never reused.
/// Needs a current GL context for its whole life.
class TextureStore {
public:
    struct Entry {
        GLuint gl = 0;
        int width = 0;
        int height = 0;
        int channels = 0;
    };

    TextureStore();
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    /// Uploads tightly packed, top-down rows of RGB (3) or RGBA (4) bytes. Returns kNoTexture,
    /// with a message, for bad sizes or channel counts.
    TextureId create(int width, int height, int channels, const std::uint8_t* pixels);
    /// Replaces the pixels (the size may change). False, with a message, for an unknown id.
    bool update(TextureId id, int width, int height, int channels, const std::uint8_t* pixels);
    /// Frees the texture; unknown ids are reported and ignored.
    void destroy(TextureId id);
    /// Null for unknown ids.
    const Entry* find(TextureId id) const;
    /// A 1x1 white texture for untextured quads.
    GLuint white() const { return white_; }
    std::size_t size() const { return entries_.size(); }

private:
    std::unordered_map<TextureId, Entry> entries_;
    TextureId next_ = 1;
    GLuint white_ = 0;
};

/// Uploads pixels into `texture` (bound to GL_TEXTURE_2D on return) with linear filtering
/// and clamped edges: RGB (3), RGBA (4), two channels read as red and green (2) or one read
/// as red (1). Rows are top-down, so
/// v = 0 is the image's top row.
void uploadTexture(GLuint texture, int width, int height, int channels, const std::uint8_t* pixels);

}  // namespace engine
