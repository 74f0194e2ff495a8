// The address opener in a browser: a new tab, which learns nothing of the game's page.
#include <emscripten/emscripten.h>

#include "platform/services/ShareSheet.h"

namespace engine {

bool SystemLinkOpener::launch(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}

}  // namespace engine
