// A session's own files: the event log and the recording are never inherited by a program the
// game starts (the link opener's browser).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameSession.h"
#include "support/FileLimits.h"
#include "support/TempFolder.h"

namespace tumbleseat::test {
namespace {

TEST(GameSession, TheLogAndTheRecordingAreClosedOnExec) {
    engine::test::TempFolder dir;
    SessionOptions options;
    options.defaultScript = "frames 1\n";
    options.dataDir = (dir.path() / "data").string();
    options.logPath = (dir.path() / "log.jsonl").string();
    options.recordPath = (dir.path() / "record.txt").string();
    GameSession session(options);
    ASSERT_EQ(session.prepare(), 0);
    const auto inherited = engine::test::inheritedFiles();
    for (const std::string& own : {options.logPath, options.recordPath})
        EXPECT_EQ(std::count(inherited.begin(), inherited.end(), own), 0) << own;
}

}  // namespace
}  // namespace tumbleseat::test
