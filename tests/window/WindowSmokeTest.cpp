// The game in a window on Mesa's software renderer (SDL's offscreen driver, no display needed),
// played with the smoke script by the fixtures in CMakeLists.txt, one run in high quality and
// one in low: the screenshots show a game (the right size, not blank, a sky above the water,
// the coin indicator's colour where its widget is) and the look's passes.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace tumbleseat::test {
namespace {

struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Shot load(const fs::path& p) {
    Shot s;
    int channels = 0;
    unsigned char* data = stbi_load(p.c_str(), &s.w, &s.h, &channels, 3);
    if (!data) return s;
    s.rgb.assign(data, data + std::size_t(s.w) * std::size_t(s.h) * 3);
    stbi_image_free(data);
    return s;
}

int distance(std::array<int, 3> a, std::array<int, 3> b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

float luma(std::array<int, 3> c) { return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2]; }

// Darkest to brightest luma over a rectangle of the shot.
float spread(const Shot& s, int x0, int y0, int x1, int y1) {
    float lo = 1e9f, hi = -1e9f;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            lo = std::min(lo, luma(s.at(x, y)));
            hi = std::max(hi, luma(s.at(x, y)));
        }
    return hi - lo;
}

int countBrighterThan(const Shot& s, int x0, int y0, int x1, int y1, float level) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += luma(s.at(x, y)) > level ? 1 : 0;
    return n;
}

// A smoke run's folder: its screenshots and its output (out.txt).
fs::path run(const char* quality) { return fs::path(SMOKE_RUNS) / quality; }

TEST(WindowSmoke, ScreenshotsShowTheGame) {
    const Shot menu = load(run("high") / "menu.png");
    const Shot flight = load(run("high") / "flight.png");
    ASSERT_EQ(menu.w, 540) << "see the run's output in " << (run("high") / "out.txt");
    ASSERT_EQ(menu.h, 960);
    ASSERT_EQ(flight.w, 540);

    // Not blank: many distinct colours.
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < menu.rgb.size(); i += 3 * 97)
        colours.insert(menu.rgb[i] << 16 | menu.rgb[i + 1] << 8 | menu.rgb[i + 2]);
    EXPECT_GT(colours.size(), 50u);

    // Sky above, water below, in the run (the menu is hidden then).
    const auto sky = flight.at(270, 250);
    const auto water = flight.at(270, 880);
    EXPECT_GT(distance(sky, water), 30) << "sky and water look the same";
    EXPECT_GT(sky[2], sky[0]) << "the sky is bluish";

    // The coin indicator's coin, a warm yellow, at the top left.
    const auto coin = menu.at(34, 43);
    EXPECT_GT(coin[0], 200);
    EXPECT_GT(coin[1], 150);
    EXPECT_LT(coin[2], 120);
}

// The look's passes draw: the sea is not one flat colour, the sky has its gradient and its
// clouds; and the low setting still draws the game, without them (its --stats time no edge
// pass).
TEST(WindowSmoke, TheLivelyPassesDrawAndTheLowSettingLeavesThemOut) {
    std::ifstream statsFile(run("low") / "out.txt");
    std::stringstream stats;
    stats << statsFile.rdbuf();
    EXPECT_NE(stats.str().find("first frame presented:"), std::string::npos) << stats.str();
    EXPECT_NE(stats.str().find("gpu meshes:"), std::string::npos) << stats.str();
    EXPECT_NE(stats.str().find("gpu water:"), std::string::npos) << stats.str();
    EXPECT_EQ(stats.str().find("gpu edges:"), std::string::npos) << stats.str();
    const Shot high = load(run("high") / "flight.png");
    const Shot low = load(run("low") / "flight.png");
    ASSERT_EQ(high.w, 540);
    ASSERT_EQ(low.w, 540) << "see the run's output in " << (run("low") / "out.txt");

    // Open water at the bottom of the view, sky down a column clear of the score and chair.
    const float sea = spread(high, 30, 870, 510, 950);
    EXPECT_GT(sea, 10.0f) << "the water is one flat colour";
    EXPECT_GT(sea, spread(low, 30, 870, 510, 950) + 4.0f) << "no waves or glints in the water";
    EXPECT_GT(spread(high, 200, 60, 201, 360), 25.0f) << "the sky is one flat colour";

    // Clouds: near-white puffs in the sky, which the plain sky never has.
    const int clouds = countBrighterThan(high, 0, 150, 540, 340, 238.0f);
    EXPECT_GT(clouds, 200) << "no clouds";
    EXPECT_EQ(countBrighterThan(low, 0, 150, 540, 340, 238.0f), 0);
    // The spreads and the bright puffs could come from the interface alone over a scene drawn
    // black: both pictures keep the blue sky and sea behind it.
    for (const Shot* shot : {&high, &low}) {
        const auto sky = shot->at(270, 250);
        EXPECT_GT(sky[2], sky[0]) << "the sky is not the blue gradient";
        const auto water = shot->at(100, 900);
        EXPECT_GT(water[2], water[0] + 40) << "the sea is not blue";
    }
}

}  // namespace
}  // namespace tumbleseat::test
