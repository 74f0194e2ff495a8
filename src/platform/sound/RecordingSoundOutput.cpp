/*
 * Stands in for a real sound device by appending a record of each play, one-shot, stop, pause and
 * mute request to a log, while keeping just enough state to answer queries. A map from source to
 * clip name holds the looping clips, and both playing queries read it. One-shots are logged
 * without touching that map.
 */
#include "platform/sound/RecordingSoundOutput.h"

#include <cstdio>

namespace engine {

std::string toString(const SoundCall& call) {
    // snprintf cuts off text that does not fit, so a very long clip name shortens the line instead
    // of overrunning the buffer.
    char text[160];
    switch (call.kind) {
        case SoundCall::Kind::Play:
            std::snprintf(text, sizeof text, "play %u %s%s %.2f", call.source, call.clip.c_str(),
                          call.loop ? " loop" : "", call.volume);
            break;
        case SoundCall::Kind::OneShot:
            std::snprintf(text, sizeof text, "oneshot %u %s %.2f", call.source, call.clip.c_str(),
                          call.volume);
            break;
        case SoundCall::Kind::Stop:
            std::snprintf(text, sizeof text, "stop %u", call.source);
            break;
        case SoundCall::Kind::SetPaused:
            std::snprintf(text, sizeof text, "paused %s", call.on ? "on" : "off");
            break;
        case SoundCall::Kind::SetMuted:
            std::snprintf(text, sizeof text, "muted %s", call.on ? "on" : "off");
            break;
    }
    return text;
}

std::string RecordingSoundOutput::playingClip(SoundSourceId source) const {
    const auto it = playing_.find(source);
    // An empty result can also come from a looping clip whose own name is empty; doIsPlaying tells
    // the two apart.
    return it == playing_.end() ? std::string() : it->second;
}

void RecordingSoundOutput::doPlay(SoundSourceId source, const AudioClipPtr& clip, bool loop,
                                  float volume) {
    calls_.push_back({.kind = SoundCall::Kind::Play,
                      .source = source,
                      .clip = clip->name(),
                      .loop = loop,
                      .volume = volume});
    // Looping source 3 on "music" and then playing "click" on it without loop leaves source 3 not
    // playing.
    if (loop) {
        playing_[source] = clip->name();
    } else {
        playing_.erase(source);  // the new clip replaces the old one, and is over at once
    }
}

void RecordingSoundOutput::doPlayOneShot(SoundSourceId source, const AudioClipPtr& clip,
                                         float volume) {
    calls_.push_back({.kind = SoundCall::Kind::OneShot,
                      .source = source,
                      .clip = clip->name(),
                      .volume = volume});
}

void RecordingSoundOutput::doStop(SoundSourceId source) {
    // The stop is logged even when the source has nothing playing; the erase is then a no-op.
    calls_.push_back({.kind = SoundCall::Kind::Stop, .source = source, .clip = {}});
    playing_.erase(source);
}

bool RecordingSoundOutput::doIsPlaying(SoundSourceId source) const {
    return playing_.contains(source);
}

void RecordingSoundOutput::doSetPaused(bool paused) {
    // Setting the value already in force is logged too, so repeated calls show up in the log.
    calls_.push_back({.kind = SoundCall::Kind::SetPaused, .clip = {}, .on = paused});
    paused_ = paused;
}

void RecordingSoundOutput::doSetMuted(bool muted) {
    calls_.push_back({.kind = SoundCall::Kind::SetMuted, .clip = {}, .on = muted});
    muted_ = muted;
}

}  // namespace engine
