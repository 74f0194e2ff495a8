/*
 * Checks the arguments of the two play calls and clamps the volume before handing them to the
 * virtual functions, so implementations need not repeat either step.
 */
#include "platform/sound/SoundOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Returns false, after a message, when the call must be ignored.
bool checkArguments(const char* call, SoundSourceId source, const AudioClipPtr& clip,
                    float volume) {
    // This test comes first because the volume message below reads the clip's name.
    if (!clip) {
        std::fprintf(stderr, "SoundOutput::%s: source %u got no clip; ignored\n", call, source);
        return false;
    }
    // Clamping cannot replace this test: NaN compares false with both bounds and would pass
    // through std::clamp unchanged.
    if (!std::isfinite(volume)) {
        std::fprintf(stderr,
                     "SoundOutput::%s: clip '%s' on source %u: volume is not finite; "
                     "ignored\n",
                     call, clip->name().c_str(), source);
        return false;
    }
    return true;
}

}  // namespace

void SoundOutput::play(SoundSourceId source, const AudioClipPtr& clip, bool loop, float volume) {
    if (!checkArguments("play", source, clip, volume)) return;
    doPlay(source, clip, loop, std::clamp(volume, 0.0f, 1.0f));
}

void SoundOutput::playOneShot(SoundSourceId source, const AudioClipPtr& clip, float volume) {
    if (!checkArguments("playOneShot", source, clip, volume)) return;
    doPlayOneShot(source, clip, std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace engine
