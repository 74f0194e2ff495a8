// Addresses reach the browser only when they are plain web addresses: nothing else may start a
// program or open a local file through the link opener.
#include <gtest/gtest.h>

#include "platform/services/ShareSheet.h"

namespace engine::test {
namespace {

TEST(Links, OnlyWebAddressesAreOpened) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/tumbleseat", true},
        {"http://example.com/?q=1&r=2", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"HTTPS//example.com", false},
        {"", false},
        {" https://example.com", false},
    };
    for (const auto& c : cases) {
        engine::RecordingLinkOpener opener;
        EXPECT_EQ(opener.open(c.url), c.opens) << c.url;
        EXPECT_EQ(opener.opened.size(), c.opens ? 1u : 0u) << c.url;
    }
}

}  // namespace
}  // namespace engine::test
