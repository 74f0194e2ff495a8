#pragma once
#include "platform/core/Component.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundOutput.h"

namespace engine {

class AudioSource;

/// Told of every sound a source starts, when the world provides one (the automation's event
/// log: `world.provide<SoundObserver>(&observer)`): each one-shot, and each play of the
/// source's own clip.
class SoundObserver {
public:
    virtual ~SoundObserver() = default;
    virtual void played(const AudioSource& source, const AudioClipPtr& clip, bool oneShot) = 0;
};

/// A sound emitter on an object: its own clip (looping music, for example) and one-shots. It
/// plays through the world's SoundOutput; without one it stays silent but keeps its state.
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    const char* typeName() const override { return "AudioSource"; }
    void describe(Fields& f) override;

    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    /// Linear gain 0..1.
    float volume = 1.0f;

    void play();
    void stop();
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    /// One-shots played since the start (for tests and the log).
    int oneShotCount() const { return oneShots_; }
    const std::string& lastOneShot() const { return lastOneShot_; }

protected:
    void onActiveChanged(bool active) override;
    void onDestroyed() override;

private:
    SoundOutput* output() const;
    SoundSourceId id() const;
    void tellObserver(const AudioClipPtr& played, bool oneShot) const;
    bool playing_ = false;
    int oneShots_ = 0;
    std::string lastOneShot_;
};

}  // namespace engine
