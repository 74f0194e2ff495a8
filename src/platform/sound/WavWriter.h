#pragma once
#include <filesystem>

#include "platform/sound/AudioClip.h"

namespace engine {

/// Writes `clip` as a 16-bit PCM WAV file (44100 Hz, the clip's channel count), replacing any
/// file at `path`. For listening to synthesised clips outside the game. Returns false, after a
/// message on stderr, if the file cannot be written.
bool writeWav(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace engine
