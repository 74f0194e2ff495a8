// A scene edit that meets a missing object does nothing; a debug build says so once for each
// place in the code that made it.
#include <gtest/gtest.h>

#include <string>

#include "game/SceneEdits.h"

namespace tumbleseat::test {
namespace {

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(SceneEdits, AMissingObjectIsToldOnceForEachPlaceThatEditsIt) {
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) setActive(nullptr, true);
    setActive(nullptr, false);
    setText(nullptr, "1");
    stopBody(nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
#ifdef NDEBUG
    EXPECT_EQ(err, "");
#else
    EXPECT_EQ(countOf(err, "scene: setActive at "), 2) << err;
    EXPECT_EQ(countOf(err, "SceneEditsTest.cpp:"), 4) << err;
    EXPECT_EQ(countOf(err, "scene: setText at"), 1) << err;
    EXPECT_EQ(countOf(err, "scene: stopBody at"), 1) << err;
    EXPECT_EQ(countOf(err, "met a missing object\n"), 4) << err;
#endif
}

}  // namespace
}  // namespace tumbleseat::test
