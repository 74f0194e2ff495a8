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
    // Clamped to the edge, as the texture is sampled.
    const auto at = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(x)];
    };
    // Most of a label's box is far from any glyph: a box test on the rows and columns within
    // reach skips those texels without taking their taps.
    const int reach = static_cast<int>(std::ceil(radiusPx)) + 1;
    std::vector<std::uint8_t> rowLit(static_cast<std::size_t>(h), 0);
    std::vector<std::uint8_t> columnLit(static_cast<std::size_t>(w), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (at(x, y) > 0) {
                rowLit[static_cast<std::size_t>(y)] = 1;
                columnLit[static_cast<std::size_t>(x)] = 1;
            }
        }
    }
    const auto near = [reach](const std::vector<std::uint8_t>& lit, int i) {
        const int n = static_cast<int>(lit.size());
        for (int j = std::max(0, i - reach); j <= std::min(n - 1, i + reach); ++j)
            if (lit[static_cast<std::size_t>(j)]) return true;
        return false;
    };
    for (int y = 0; y < h; ++y) {
        const bool rowNear = near(rowLit, y);
        for (int x = 0; x < w; ++x) {
            float ring = 0.0f;
            if (rowNear && near(columnLit, x)) {
                for (const Tap& t : taps) {
                    const int x0 = x + t.dx;
                    const int y0 = y + t.dy;
                    const float v = t.weight[0] * at(x0, y0) + t.weight[1] * at(x0 + 1, y0) +
                                    t.weight[2] * at(x0, y0 + 1) + t.weight[3] * at(x0 + 1, y0 + 1);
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
