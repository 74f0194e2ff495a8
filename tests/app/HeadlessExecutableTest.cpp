// tumbleseat-headless: every run without a window, from an executable that loads none of the
// window's libraries (what each forked trial of the perfect-player tools copies), and that
// tells what tumbleseat tells.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <future>
#include <sstream>
#include <string>

#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

namespace fs = std::filesystem;

struct Ran {
    int code = -1;
    std::string output;  // standard output and error
};

Ran shell(const std::string& command) {
    Ran ran;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return ran;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        ran.output.append(buffer, n);
    const int status = ::pclose(pipe);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

std::string quoted(const fs::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

// The report without its timing line, which differs from run to run.
std::string withoutTime(const std::string& report) {
    std::istringstream lines(report);
    std::string line, kept;
    while (std::getline(lines, line))
        if (line.rfind("time:", 0) != 0) kept += line + "\n";
    return kept;
}

TEST(HeadlessExecutable, LoadsNoneOfTheWindowsLibraries) {
    // The dynamic loader lists what it would load, and runs nothing.
    const Ran listed = shell("LD_TRACE_LOADED_OBJECTS=1 " + quoted(TUMBLESEAT_HEADLESS_EXE));
    ASSERT_EQ(listed.code, 0) << listed.output;
    ASSERT_NE(listed.output.find("libBulletDynamics"), std::string::npos) << listed.output;
    for (const char* library : {"libSDL2", "libepoxy", "libGL", "libX11", "libwayland", "libasound",
                                "libpulse", "libfreetype"})
        EXPECT_EQ(listed.output.find(library), std::string::npos) << library << listed.output;
}

TEST(HeadlessExecutable, ThePerfectPlayerFindsTheSameWindowsAsInTumbleseat) {
    TempFolder dir{"ts-headless"};
    auto play = [&](const char* exe, const char* data) {
        return shell("SDL_AUDIODRIVER=dummy " + quoted(exe) +
                     " --autoplay stack --landings 1 --data-dir " + quoted(dir.path() / data));
    };
    // Side by side: each run is its own process on a folder of its own.
    auto windowRun = std::async(std::launch::async, play, TUMBLESEAT_EXE, "window");
    const Ran headless = play(TUMBLESEAT_HEADLESS_EXE, "headless");
    const Ran window = windowRun.get();
    ASSERT_EQ(window.code, 0) << window.output;
    EXPECT_NE(window.output.find("landings: 1"), std::string::npos) << window.output;
    EXPECT_EQ(headless.code, 0);
    EXPECT_EQ(withoutTime(headless.output), withoutTime(window.output));
}

TEST(HeadlessExecutable, WhatNeedsAWindowIsAUsageError) {
    TempFolder dir{"ts-headless"};
    for (const std::string& args :
         {std::string("--window 540x960"), "--chair-sheet " + quoted(dir.path() / "sheet.png")}) {
        const Ran ran = shell(quoted(TUMBLESEAT_HEADLESS_EXE) + " " + args + " --data-dir " +
                              quoted(dir.path() / "data"));
        EXPECT_EQ(ran.code, 2) << args;
        EXPECT_NE(ran.output.find("use tumbleseat for"), std::string::npos) << ran.output;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "sheet.png"));
}

}  // namespace
}  // namespace tumbleseat::test
