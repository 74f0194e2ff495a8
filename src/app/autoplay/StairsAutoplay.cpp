/*
 * Gives the shared chair-mode player a label and the stairs button, leaving its four remaining
 * settings empty.
 */
#include "app/autoplay/StairsAutoplay.h"

#include "app/autoplay/ChairModeAutoplay.h"
#include "game/Main.h"

namespace tumbleseat {

int runStairsAutoplay(const AutoplayOptions& options, std::FILE* out) {
    const ChairModeAutoplay stairs{"stairs", &main::stairsButton, {}, {}, {}, {}};
    return runChairModeAutoplay(stairs, options, out);
}

}  // namespace tumbleseat
