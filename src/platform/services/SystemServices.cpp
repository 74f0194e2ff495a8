#include "platform/services/SystemServices.h"

#include <SDL.h>

#include <cstdio>

namespace engine {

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
