// The kick tool's aim band: the widest run of aim taps at which the same three neighbouring
// magnitudes land.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/autoplay/KickAimBand.h"

namespace tumbleseat::test {
namespace {

// Landing trials drawn as rows of aims (every `step` frames from 0), one string a magnitude,
// 'x' where the chair lands.
std::map<int, int> trials(const std::map<int, const char*>& rows, int step) {
    std::map<int, int> landed;
    for (const auto& [magnitude, row] : rows)
        for (int i = 0; row[i] != 0; ++i)
            landed[i * step * 100 + magnitude] = row[i] == 'x' ? 7 : 0;
    return landed;
}

TEST(KickAimBand, TheWidestRunWhereThreeNeighbouringMagnitudesLand) {
    const struct {
        const char* what;
        std::map<int, const char*> rows;
        int step;
        int first, last, magnitude, frames;
    } cases[] = {
        {"one band", {{6, "..xxxx.."}, {7, ".xxxxx.."}, {8, "..xxxxx."}}, 1, 2, 5, 7, 4},
        {"two magnitudes are not three",
         {{6, "xxxxxxxx"}, {7, "xxxxxxxx"}, {9, "xxxxxxxx"}},
         1,
         0,
         -1,
         0,
         0},
        {"the wider of two bands",
         {{4, "xx...xxx"}, {5, "xx..xxxx"}, {6, "xx...xxx"}, {7, "........"}},
         1,
         5,
         7,
         5,
         3},
        {"a gap splits a band", {{3, "xxx.xxxx"}, {4, "xxxxxxxx"}, {5, "xxxxxxxx"}}, 1, 4, 7, 4, 4},
        {"to the last aim tried",
         {{8, "....xxx"}, {9, "...xxxx"}, {10, "....xxx"}},
         2,
         8,
         12,
         9,
         6},
        {"the earliest of equals", {{2, "xx..xx"}, {3, "xx..xx"}, {4, "xx..xx"}}, 1, 0, 1, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AimBand band = widestAimBand(trials(c.rows, c.step), c.step);
        EXPECT_EQ(band.frames(c.step), c.frames);
        if (c.frames == 0) continue;
        EXPECT_EQ(band.firstAim, c.first);
        EXPECT_EQ(band.lastAim, c.last);
        EXPECT_EQ(band.magnitude, c.magnitude);
    }
    // 8 frames of taps are 133 ms.
    const AimBand eight{10, 17, 9};
    EXPECT_NEAR(eight.milliseconds(1), 133.3, 0.1);
}

}  // namespace
}  // namespace tumbleseat::test
