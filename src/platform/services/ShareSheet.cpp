#include "platform/services/ShareSheet.h"

#include <cstdio>

#include "platform/services/WebAddress.h"

namespace engine {

namespace {
// Refusals name what is wrong, never echo the address: it may be a megabyte of anything.
bool refuse(const std::string& why) {
    std::fprintf(stderr, "links: refusing an address: %s\n", why.c_str());
    return false;
}
}  // namespace

bool isWebAddress(const std::string& url) { return parseWebAddress(url).has_value(); }

bool RecordingLinkOpener::open(const std::string& url) {
    std::string why;
    if (!parseWebAddress(url, &why)) return refuse(why);
    opened.push_back(url);
    return true;
}

}  // namespace engine
