#include "platform/services/ShareSheet.h"

#include <cstdio>

namespace engine {

bool isWebAddress(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme) return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}

bool RecordingLinkOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        std::fprintf(stderr, "links: refusing to open '%s'\n", url.c_str());
        return false;
    }
    opened.push_back(url);
    return true;
}

}  // namespace engine
