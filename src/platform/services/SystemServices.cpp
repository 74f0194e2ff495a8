#include "platform/services/SystemServices.h"

#include <SDL.h>

#include <cstdio>

namespace engine {

bool SystemLinkOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        std::fprintf(stderr, "links: refusing to open '%s'\n", url.c_str());
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::fprintf(stderr, "links: the system did not open '%s': %s\n", url.c_str(),
                     SDL_GetError());
        return false;
    }
    return true;
}

bool setSystemClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool LoggedLinkOpener::open(const std::string& url) {
    const bool opened = inner_->open(url);
    if (log_) log_(url, opened);
    return opened;
}

}  // namespace engine
