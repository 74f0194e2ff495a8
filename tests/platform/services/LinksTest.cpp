// Addresses reach the browser only when they are plain web addresses: nothing else may start a
// program or open a local file through the link opener.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/services/ShareSheet.h"
#include "platform/services/WebAddress.h"
#include "support/TempFolder.h"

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
        // What a real parser refuses that a prefix check let through.
        {"https://", false},
        {"https:///path", false},
        {"https://:443/", false},
        {"https://user:secret@example.com/", false},
        {"https://user@example.com/", false},
        {"https://example.com/`id`", false},
        {"https://example.com/a|b", false},
        {"https://example.com/<script>", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\xc3\xa9", false},
        {"https://exa_mple.com/", false},
        {"https://-example.com/", false},
        {"https://example..com/", false},
        {"https://example.com:0/", false},
        {"https://example.com:65536/", false},
        {"https://example.com:/", false},
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {"https://[::1/", false},
        {"https://example.com/#a#b", false},
        // Well-formed addresses still open.
        {"HTTPS://Example.COM:8443/a/b;c=d?e=f&g=h#frag", true},
        {"https://[2001:db8::1]:8080/", true},
        {"https://192.168.0.1/", true},
        {"https://example.com", true},
        {"https://example.com/%C3%A9?x=(1)+'2'!*$,", true},
    };
    for (const auto& c : cases) {
        engine::RecordingLinkOpener opener;
        EXPECT_EQ(opener.open(c.url), c.opens) << c.url;
        EXPECT_EQ(opener.opened.size(), c.opens ? 1u : 0u) << c.url;
    }
}

TEST(Links, AddressesOverTwoKilobytesAreRefused) {
    const std::string base = "https://example.com/";
    EXPECT_TRUE(parseWebAddress(base + std::string(kMaxWebAddressBytes - base.size(), 'a')));
    EXPECT_FALSE(parseWebAddress(base + std::string(kMaxWebAddressBytes - base.size() + 1, 'a')));
    EXPECT_FALSE(parseWebAddress(base + std::string(1 << 20, 'a')));
    EXPECT_FALSE(parseWebAddress(std::string("https://exa\0mple.com/", 22)));
}

TEST(Links, ThePartsAreReadBack) {
    std::string why;
    const auto a = parseWebAddress("HTTP://example.com:8080/p?q#f", &why);
    ASSERT_TRUE(a) << why;
    EXPECT_EQ(a->scheme, "http");
    EXPECT_EQ(a->host, "example.com");
    EXPECT_EQ(a->port, 8080);
    EXPECT_EQ(a->rest, "/p?q#f");
    EXPECT_FALSE(parseWebAddress("https://u:p@example.com/", &why));
    EXPECT_NE(why.find("password"), std::string::npos) << why;
}

// The system opener hands the address to the program as one argument, with no shell between:
// characters a shell would act on arrive as they were, and nothing else runs.
TEST(Links, TheSystemOpenerStartsItsProgramWithoutAShell) {
    TempFolder tmp("ts-links");
    const std::filesystem::path program = tmp.path() / "fake-opener";
    const std::filesystem::path seen = tmp.path() / "seen";
    {
        std::ofstream script(program);
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen.string() << ".part'\n"
               << "mv '" << seen.string() << ".part' '" << seen.string() << "'\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::filesystem::path marker = tmp.path() / "pwned";
    const std::string url =
        "https://example.com/a;touch$IFS" + marker.string() + "&b=$(touch)'x'(1)";
    SystemLinkOpener opener(program.string());
    ASSERT_TRUE(opener.open(url));
    for (int i = 0; i < 500 && !std::filesystem::exists(seen); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(seen);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(marker));

    EXPECT_FALSE(opener.open("https://example.com/`touch x`"));
    // A program that is not there: the open fails rather than reporting success.
    EXPECT_FALSE(
        SystemLinkOpener((tmp.path() / "no-such-opener").string()).open("https://example.com/"));
}

}  // namespace
}  // namespace engine::test
