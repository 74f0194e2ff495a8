/*
 * Turns play, stop and one-shot requests into calls on the world's SoundOutput, named by the
 * object's id, and keeps enough state to answer without one. A start is told to the world's
 * SoundObserver, if any, before the output gets it. Activity drives the source's own clip: it can
 * begin when the object becomes active, and it is stopped when the object goes inactive or the
 * component is destroyed.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/World.h"

namespace engine {

// The playing flag and the one-shot record stay at their defaults, so a copy does not count as
// playing.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume(other.volume) {}

void AudioSource::describe(Fields& f) {
    f.addGetter("isPlaying", [this] { return FieldValue(isPlaying()); });
    f.add("oneShotCount", oneShots_);
    f.add("lastOneShot", lastOneShot_);
    f.addGetter("clip", [this] { return FieldValue(clip ? clip->name() : std::string()); });
}

SoundOutput* AudioSource::output() const { return world().service<SoundOutput>(); }

// Object ids are unique for the life of the world, so they name the source for the output.
SoundSourceId AudioSource::id() const { return SoundSourceId(object().id()); }

void AudioSource::tellObserver(const AudioClipPtr& played, bool oneShot) const {
    if (auto* observer = world().service<SoundObserver>()) observer->played(*this, played, oneShot);
}

void AudioSource::play() {
    if (!clip) return;
    playing_ = true;
    tellObserver(clip, false);
    if (SoundOutput* out = output()) out->play(id(), clip, loop, volume);
}

void AudioSource::stop() {
    playing_ = false;
    if (SoundOutput* out = output()) out->stop(id());
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    ++oneShots_;
    lastOneShot_ = oneShot->name();
    tellObserver(oneShot, true);
    if (SoundOutput* out = output()) out->playOneShot(id(), oneShot, volume * volumeScale);
}

bool AudioSource::isPlaying() const {
    if (SoundOutput* out = output()) return out->isPlaying(id());
    // With no output, nothing tells when a clip ends, so only a looping one counts as playing.
    return playing_ && loop;
}

void AudioSource::onActiveChanged(bool active) {
    if (active && playOnAwake) play();
    if (!active && playing_) stop();
}

void AudioSource::onDestroyed() {
    if (playing_) stop();
}

}  // namespace engine
