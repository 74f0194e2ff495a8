// `tumbleseat --chair-sheet FILE` draws the catalogue offscreen into one PNG.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace tumbleseat::test {
namespace {

TEST(ChairSheet, DrawsTheThirtyChairsIntoOnePicture) {
    const fs::path dir =
        fs::temp_directory_path() / ("tumbleseat-sheet-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path png = dir / "chairs.png";
    // No display and no SDL_VIDEODRIVER given: the sheet picks the offscreen driver itself.
    const std::string cmd = "unset SDL_VIDEODRIVER DISPLAY; ASAN_OPTIONS=detect_leaks=0 '" +
                            std::string(TUMBLESEAT_EXE) + "' --chair-sheet '" + png.string() +
                            "' 2>&1";
    std::string out;
    if (std::FILE* pipe = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        EXPECT_EQ(::pclose(pipe), 0) << out;
    }
    EXPECT_NE(out.find("30 chairs drawn"), std::string::npos) << out;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << out;
    EXPECT_EQ(w, 2000);
    EXPECT_EQ(h, 1000);
    // Thirty colourful chairs on a plain floor under a plain sky: many distinct colours.
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < std::size_t(w) * std::size_t(h) * 3; i += 3 * 31)
        colours.insert(data[i] << 16 | data[i + 1] << 8 | data[i + 2]);
    stbi_image_free(data);
    EXPECT_GT(colours.size(), 500u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tumbleseat::test
