// Apart from the rest of the system services: only the window reaches SDL's clipboard, and an
// executable without a window then links no SDL at all.
#include <SDL.h>

#include "platform/services/SystemServices.h"

namespace engine {

bool setSystemClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace engine
