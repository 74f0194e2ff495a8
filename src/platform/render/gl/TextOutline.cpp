#include "gl/TextOutline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// One filtered tap at a fixed offset from every texel centre: the same four neighbours and
// weights wherever it is taken.
struct Tap {
    int dx = 0;
    int dy = 0;
    std::array<float, 4> weight{};  // (dx, dy), (dx + 1, dy), (dx, dy + 1), (dx + 1, dy + 1)
};

Tap tapAt(float x, float y) {
    Tap t;
    t.dx = static_cast<int>(std::floor(x));
    t.dy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(t.dx);
    const float fy = y - static_cast<float>(t.dy);
    t.weight = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    return t;
}

}  // namespace

Image textCoverage(const Image& text, float radiusPx) {
    Image out;
    if (text.channels != 4 || text.empty()) return out;
    const int w = text.width;
    const int h = text.height;
    const bool outlined = radiusPx > 0;
    out.width = w;
    out.height = h;
    out.channels = outlined ? 2 : 1;
    out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                      static_cast<std::size_t>(out.channels));
    std::vector<float> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        out.pixels[i * static_cast<std::size_t>(out.channels)] = text.pixels[i * 4 + 3];
        alpha[i] = text.pixels[i * 4 + 3] / 255.0f;
    }
    if (!outlined) return out;

    std::vector<Tap> taps;
    for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * (6.28318531f / 16.0f);
        const float cx = std::cos(angle) * radiusPx;
        const float cy = std::sin(angle) * radiusPx;
        taps.push_back(tapAt(cx, cy));
        taps.push_back(tapAt(cx * 0.5f, cy * 0.5f));
    }
    // The alpha padded by `reach` texels repeating its edges, as the texture is sampled
    // clamped: every tap reads it without a bounds test.
    const int reach = static_cast<int>(std::ceil(radiusPx)) + 1;
    const int pw = w + 2 * reach;
    const int ph = h + 2 * reach;
    std::vector<float> padded(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph));
    for (int y = 0; y < ph; ++y) {
        const int sy = std::clamp(y - reach, 0, h - 1);
        for (int x = 0; x < pw; ++x) {
            const int sx = std::clamp(x - reach, 0, w - 1);
            padded[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) +
                   static_cast<std::size_t>(x)] =
                alpha[static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) +
                      static_cast<std::size_t>(sx)];
        }
    }
    // Most of a label's box is far from any glyph. Every tap is a blend of texels within
    // `reach`, so a texel with no lit one in that square has no ring: a table of lit counts
    // over the padded alpha answers that in four reads.
    std::vector<int> lit(static_cast<std::size_t>(pw + 1) * static_cast<std::size_t>(ph + 1), 0);
    const auto litAt = [&](int x, int y) -> int& {
        return lit[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw + 1) +
                   static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            litAt(x + 1, y + 1) =
                litAt(x, y + 1) + litAt(x + 1, y) - litAt(x, y) +
                (padded[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) +
                        static_cast<std::size_t>(x)] > 0);
    std::vector<std::ptrdiff_t> offsets;
    for (const Tap& t : taps) offsets.push_back(static_cast<std::ptrdiff_t>(t.dy) * pw + t.dx);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The texel's place in the padded alpha, and its square of reach there.
            const int px = x + reach;
            const int py = y + reach;
            const int litNear = litAt(px + reach + 1, py + reach + 1) -
                                litAt(px - reach, py + reach + 1) -
                                litAt(px + reach + 1, py - reach) + litAt(px - reach, py - reach);
            float ring = 0.0f;
            if (litNear > 0) {
                const float* centre = padded.data() + static_cast<std::ptrdiff_t>(py) * pw + px;
                for (std::size_t i = 0; i < taps.size(); ++i) {
                    const float* p = centre + offsets[i];
                    const std::array<float, 4>& k = taps[i].weight;
                    const float v = k[0] * p[0] + k[1] * p[1] + k[2] * p[pw] + k[3] * p[pw + 1];
                    ring = std::max(ring, v);
                    if (ring >= 1.0f) break;
                }
            }
            out.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                        static_cast<std::size_t>(x)) *
                           2 +
                       1] = static_cast<std::uint8_t>(std::lround(std::min(ring, 1.0f) * 255.0f));
        }
    }
    return out;
}

}  // namespace engine
