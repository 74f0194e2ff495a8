// Every address the game asks to open reaches the log, opened or not; the system's opener
// refuses app links before the system sees them.
#include <gtest/gtest.h>

#include "platform/services/SystemServices.h"

namespace engine::test {
namespace {

TEST(Opener, EveryOpenIsLoggedWithWhatTheOpenerAnswered) {
    engine::RecordingLinkOpener headless;
    engine::LoggedLinkOpener opener(headless);
    std::vector<std::pair<std::string, bool>> log;
    opener.setLog([&log](const std::string& url, bool opened) { log.emplace_back(url, opened); });

    EXPECT_TRUE(opener.open("https://example.com/page"));
    EXPECT_FALSE(opener.open("fb://page/1"));
    EXPECT_EQ(log, (std::vector<std::pair<std::string, bool>>{{"https://example.com/page", true},
                                                              {"fb://page/1", false}}));
    EXPECT_EQ(headless.opened, std::vector<std::string>{"https://example.com/page"});
}

TEST(Opener, TheSystemOpenerRefusesAppLinksAndOtherSchemes) {
    engine::SystemLinkOpener system;
    for (const char* url : {"market://details?id=x", "fb://page/1", "file:///etc/passwd", ""})
        EXPECT_FALSE(system.open(url)) << url;
}

}  // namespace
}  // namespace engine::test
