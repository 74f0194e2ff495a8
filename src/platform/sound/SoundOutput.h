#pragma once
#include <cstdint>

#include "platform/sound/AudioClip.h"

namespace engine {

/// Names a sound source (an emitter such as a camera's or a controller's source). Ids are chosen
/// by the caller; any value is valid and a source exists from its first use.
using SoundSourceId = std::uint32_t;

/// Where the game's sounds go. Each source plays at most one clip of its own (`play`, e.g. the
/// music as a looping source) plus any number of overlapping one-shots. Calls happen on the main
/// thread. Misuse (a null clip, a non-finite volume) prints a message on stderr and does nothing.
/// Volumes are linear gains, clamped to [0, 1].
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    /// Starts `clip` from its beginning as the source's own clip, replacing the one it had
    /// (the source's one-shots go on). With `loop` it repeats until `stop`. The output keeps a
    /// reference to the clip while it needs it. Started while paused, it waits for the resume.
    void play(SoundSourceId source, const AudioClipPtr& clip, bool loop, float volume = 1.0f);
    /// Stops the source's own clip and its one-shots. Stopping a silent source does nothing.
    void stop(SoundSourceId source) { doStop(source); }
    /// Plays `clip` once on top of whatever the source plays, without touching its own clip.
    /// A one-shot asked for while paused is dropped: its moment has passed by the resume.
    void playOneShot(SoundSourceId source, const AudioClipPtr& clip, float volume = 1.0f);
    /// Whether the source's own clip is playing (paused counts as playing; muted too).
    /// One-shots do not count.
    bool isPlaying(SoundSourceId source) const { return doIsPlaying(source); }
    /// Pauses (true) or resumes (false) every source, e.g. while the window has no focus.
    void setPaused(bool paused) { doSetPaused(paused); }
    /// Silences (true) or restores (false) all output; sounds keep running while muted.
    void setMuted(bool muted) { doSetMuted(muted); }
    virtual bool paused() const = 0;
    virtual bool muted() const = 0;

protected:
    // Called with a non-null clip and a volume already clamped to [0, 1].
    virtual void doPlay(SoundSourceId source, const AudioClipPtr& clip, bool loop,
                        float volume) = 0;
    virtual void doPlayOneShot(SoundSourceId source, const AudioClipPtr& clip, float volume) = 0;
    virtual void doStop(SoundSourceId source) = 0;
    virtual bool doIsPlaying(SoundSourceId source) const = 0;
    virtual void doSetPaused(bool paused) = 0;
    virtual void doSetMuted(bool muted) = 0;
};

}  // namespace engine
