#pragma once
#include <memory>
#include <string>

#include "platform/sound/SoundOutput.h"

namespace engine {

/// Sound through SDL2_mixer on the default audio device: 44100 Hz, stereo, 16-bit, about 23 ms
/// of buffering (SDL converts if the device differs). Each clip is converted once, at its first
/// play or `preload`, and kept, with a reference to the clip, until the output is destroyed:
/// SDL_mixer plays straight from that buffer. A stereo 16-bit clip needs no conversion and
/// plays from its own samples; a streamed stereo clip (`AudioClip::streamed`) is read from its
/// stream a block at a time as it plays, and never held whole.
///
/// Construction never fails. With no usable device (no driver, an open that fails, or another
/// output already holding SDL_mixer's one device) it prints one message on stderr and becomes a
/// silent output: every call is accepted and `isPlaying` stays false.
/// Use one per process, on the main thread.
class MixerSoundOutput final : public SoundOutput {
public:
    MixerSoundOutput();
    ~MixerSoundOutput() override;
    MixerSoundOutput(const MixerSoundOutput&) = delete;
    MixerSoundOutput& operator=(const MixerSoundOutput&) = delete;

    /// Whether a device is open; false means the output is silent.
    bool isOpen() const;
    /// SDL's audio driver in use ("pulseaudio", "alsa", "dummy", ...); empty while silent.
    std::string driverName() const;
    /// Converts `clip` for the device now instead of at its first play (the 12 s music takes a
    /// few milliseconds). Null is ignored.
    void preload(const AudioClipPtr& clip);
    /// Bytes of converted copies of clips held for playing.
    std::size_t convertedBytes() const;
    /// Mixer voices sounding now, own clips and one-shots alike, paused ones included.
    int activeVoices() const;

    bool paused() const override;
    bool muted() const override;

private:
    void doPlay(SoundSourceId source, const AudioClipPtr& clip, bool loop, float volume) override;
    void doPlayOneShot(SoundSourceId source, const AudioClipPtr& clip, float volume) override;
    void doStop(SoundSourceId source) override;
    bool doIsPlaying(SoundSourceId source) const override;
    void doSetPaused(bool paused) override;
    void doSetMuted(bool muted) override;

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
