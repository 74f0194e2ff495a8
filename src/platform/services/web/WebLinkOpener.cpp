// The address opener in a browser: a new tab, which learns nothing of the game's page.
#include <emscripten/emscripten.h>

#include <cstdio>

#include "platform/services/ShareSheet.h"
#include "platform/services/WebAddress.h"

namespace engine {

bool SystemLinkOpener::open(const std::string& url) {
    std::string why;
    if (!parseWebAddress(url, &why)) {
        // Refusals name what is wrong, never echo the address: it may be a megabyte of anything.
        std::fprintf(stderr, "links: refusing an address: %s\n", why.c_str());
        return false;
    }
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}

}  // namespace engine
