#pragma once
#include "platform/core/Component.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundOutput.h"

namespace engine {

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
    bool playing_ = false;
    int oneShots_ = 0;
    std::string lastOneShot_;
};

}  // namespace engine
