// The executable as a player runs it twice over one data folder: free coins, a tap on the box
// of chair 1, the carousel on the new chair; then a second launch that still has it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/ProgressFixture.h"

#ifndef TUMBLESEAT_EXE
#error "TUMBLESEAT_EXE must name the tumbleseat executable"
#endif
#ifndef CAROUSEL_TEST_SCRIPTS
#error "CAROUSEL_TEST_SCRIPTS must name the folder of this test's scripts"
#endif

namespace tumbleseat::test {
namespace {

std::string quoted(const std::string& s) { return "'" + s + "'"; }

struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

ProgramRun runScript(const char* name, const std::string& dataDir) {
    const std::string command = quoted(TUMBLESEAT_EXE) + " --headless --script " +
                                quoted(std::string(CAROUSEL_TEST_SCRIPTS) + "/" + name) +
                                " --data-dir " + quoted(dataDir);
    ProgramRun r;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CarouselProgram, AChairBoughtWithFreeCoinsIsStillUnlockedAtTheNextLaunch) {
    SaveFolder data;
    const ProgramRun first = runScript("unlock_chair.txt", data.path().string());
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const ProgramRun second = runScript("expect_chair.txt", data.path().string());
    EXPECT_EQ(second.exitCode, 0) << second.out;
}

}  // namespace
}  // namespace tumbleseat::test
