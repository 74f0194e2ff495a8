#include "platform/sound/MixerSoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/sound/Limiter.h"
#include "platform/sound/PcmConvert.h"

namespace engine {
namespace {

constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstVoices = 16;
constexpr int kMaxVoices = 128;

// A clip in the device's format. SDL_mixer reads `pcm` (or the clip's own samples when they
// are already in that format) in place, so they live as long as `chunk`.
struct Chunk {
    AudioClipPtr clip;
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
};

// A streamed clip plays on a short silent chunk, looped, whose samples an effect replaces with
// the stream's as the mixer reaches them: the mixer's own volume, pause and halt then apply as
// to any chunk.
constexpr std::size_t kStreamBlockFrames = 4096;

struct StreamPlay {
    std::unique_ptr<ClipStream> stream;
    bool loop = false;
    std::size_t framesLeft = 0;  // without loop: then silence
};

// Runs on the audio thread.
void fillFromStream(int, void* samples, int bytes, void* data) {
    auto* play = static_cast<StreamPlay*>(data);
    std::span<std::int16_t> out(static_cast<std::int16_t*>(samples),
                                static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    std::size_t frames = out.size() / kChannels;
    if (!play->loop) {
        frames = std::min(frames, play->framesLeft);
        play->framesLeft -= frames;
        std::fill(out.begin() + std::ptrdiff_t(frames * kChannels), out.end(), std::int16_t(0));
    }
    play->stream->read(out.first(frames * kChannels));
}

// SDL_mixer drops a channel's effects when it ends or is halted.
void endStream(int, void* data) { delete static_cast<StreamPlay*>(data); }

// What we last started on a mixer channel. A channel that ended keeps its record until reused;
// Mix_Playing tells whether the record is still sounding.
struct Voice {
    SoundSourceId source = 0;
    bool own = false;  // the source's own clip, not a one-shot
    bool active = false;
    float volume = 0.0f;
};

}  // namespace

struct MixerSoundOutput::State {
    bool open = false;
    bool audioSubsystem = false;
    bool paused = false;
    bool muted = false;
    bool reportedBusy = false;
    std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks;  // the key is kept alive by clip
    std::vector<Voice> voices;                                  // index: mixer channel
    std::map<SoundSourceId, int> ownChannel;
    std::vector<std::int16_t> silence;
    Mix_Chunk* silentChunk = nullptr;

    int mixerVolume(float volume) const {
        return muted ? 0
                     : static_cast<int>(
                           std::lround(volume * Limiter::kVoiceHeadroom * MIX_MAX_VOLUME));
    }

    Mix_Chunk* chunkFor(const AudioClipPtr& clip) {
        if (auto it = chunks.find(clip.get()); it != chunks.end()) return it->second->chunk;
        auto entry = std::make_unique<Chunk>();
        entry->clip = clip;
        // A clip already in the device's format plays from its own samples (SDL_mixer only
        // reads them); others are converted once.
        std::span<const std::int16_t> pcm = clip->int16Samples();
        if (pcm.empty() || clip->channels() != kChannels) {
            entry->pcm = toInt16Interleaved(*clip, kChannels);
            pcm = entry->pcm;
        }
        const std::size_t bytes = pcm.size() * sizeof(std::int16_t);
        if (bytes > std::numeric_limits<Uint32>::max()) {
            std::fprintf(stderr, "MixerSoundOutput: clip '%s' is too long to play\n",
                         clip->name().c_str());
            return nullptr;
        }
        entry->chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm.data())),
                              static_cast<Uint32>(bytes));
        if (!entry->chunk) {
            std::fprintf(stderr, "MixerSoundOutput: cannot load clip '%s': %s\n",
                         clip->name().c_str(), Mix_GetError());
            return nullptr;
        }
        Mix_Chunk* chunk = entry->chunk;
        chunks.emplace(clip.get(), std::move(entry));
        return chunk;
    }

    // What a clip plays from: its chunk, or for a streamed stereo clip the silence its stream
    // is written over. Null chunk: it cannot play.
    struct Playable {
        Mix_Chunk* chunk = nullptr;
        int loops = 0;  // -1: for ever
        std::unique_ptr<StreamPlay> stream;
    };
    Playable playable(const AudioClipPtr& clip, bool loop) {
        Playable p;
        p.loops = loop ? -1 : 0;
        std::unique_ptr<ClipStream> stream =
            clip->channels() == kChannels ? clip->openStream() : nullptr;
        if (!stream) {
            p.chunk = chunkFor(clip);
            return p;
        }
        if (!silentChunk) {
            silence.assign(kStreamBlockFrames * kChannels, 0);
            silentChunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence.data()),
                                            Uint32(silence.size() * sizeof(std::int16_t)));
            if (!silentChunk) {
                std::fprintf(stderr, "MixerSoundOutput: cannot stream '%s': %s\n",
                             clip->name().c_str(), Mix_GetError());
                return p;
            }
        }
        p.chunk = silentChunk;
        const std::size_t frames = clip->frameCount();
        if (!loop) p.loops = int((frames + kStreamBlockFrames - 1) / kStreamBlockFrames) - 1;
        p.stream = std::make_unique<StreamPlay>(StreamPlay{std::move(stream), loop, frames});
        return p;
    }

    // A channel with nothing on it, growing the mixer when all are busy; -1 when at the cap.
    int freeChannel() {
        const int count = static_cast<int>(voices.size());
        for (int ch = 0; ch < count; ++ch) {
            if (!Mix_Playing(ch)) return ch;
        }
        if (count >= kMaxVoices) return -1;
        const int grown = std::min(count * 2, kMaxVoices);
        Mix_AllocateChannels(grown);
        voices.resize(static_cast<std::size_t>(grown));
        return count;
    }

    void start(int ch, Playable what, SoundSourceId source, bool own, float volume,
               const std::string& name) {
        voices[static_cast<std::size_t>(ch)] = {source, own, true, volume};
        // Started while paused: silent until paused, so the audio thread cannot let a few
        // milliseconds slip out between the two calls.
        Mix_Volume(ch, paused ? 0 : mixerVolume(volume));
        // The channel is idle, so the effect first runs on this play's first block.
        if (what.stream && Mix_RegisterEffect(ch, fillFromStream, endStream, what.stream.get()))
            what.stream.release();  // the channel's now: endStream frees it
        if (Mix_PlayChannel(ch, what.chunk, what.loops) < 0) {
            std::fprintf(stderr, "MixerSoundOutput: cannot play '%s': %s\n", name.c_str(),
                         Mix_GetError());
            Mix_UnregisterAllEffects(ch);
            voices[static_cast<std::size_t>(ch)].active = false;
            return;
        }
        if (paused) {
            Mix_Pause(ch);
            Mix_Volume(ch, mixerVolume(volume));
        }
    }

    bool sounding(int ch, SoundSourceId source, bool own) const {
        const Voice& v = voices[static_cast<std::size_t>(ch)];
        return v.active && v.source == source && v.own == own && Mix_Playing(ch);
    }

    void reportBusy(const std::string& name) {
        if (reportedBusy) return;
        reportedBusy = true;
        std::fprintf(stderr, "MixerSoundOutput: all %d voices busy, '%s' dropped (reported once)\n",
                     kMaxVoices, name.c_str());
    }
};

MixerSoundOutput::MixerSoundOutput() : state_(std::make_unique<State>()) {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr)) {
        std::fprintf(stderr,
                     "MixerSoundOutput: the audio device is already open elsewhere; "
                     "this output stays silent\n");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "MixerSoundOutput: no audio (%s); sound stays silent\n",
                     SDL_GetError());
        return;
    }
    state_->audioSubsystem = true;
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr,
                            0) != 0) {
        std::fprintf(stderr,
                     "MixerSoundOutput: cannot open the audio device (%s); sound stays "
                     "silent\n",
                     Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_->audioSubsystem = false;
        return;
    }
    Mix_AllocateChannels(kFirstVoices);
    // Runs on the audio thread over the whole mix; it touches nothing but the samples.
    Mix_SetPostMix(
        [](void*, Uint8* stream, int len) {
            Limiter::process(reinterpret_cast<std::int16_t*>(stream),
                             std::size_t(len) / sizeof(std::int16_t));
        },
        nullptr);
    state_->voices.resize(kFirstVoices);
    state_->open = true;
    // SDL_mixer marks a paused channel with the tick count of the pause, so a pause in SDL's
    // first millisecond (tick 0) silently does nothing. Wait out that millisecond here, once.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
}

MixerSoundOutput::~MixerSoundOutput() {
    if (state_->open) {
        Mix_HaltChannel(-1);
        for (auto& [key, entry] : state_->chunks) Mix_FreeChunk(entry->chunk);
        state_->chunks.clear();
        if (state_->silentChunk) Mix_FreeChunk(state_->silentChunk);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
    }
    if (state_->audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSoundOutput::isOpen() const { return state_->open; }

std::string MixerSoundOutput::driverName() const {
    if (!state_->open) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void MixerSoundOutput::preload(const AudioClipPtr& clip) {
    if (state_->open && clip) state_->chunkFor(clip);
}

std::size_t MixerSoundOutput::convertedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : state_->chunks)
        bytes += entry->pcm.size() * sizeof(std::int16_t);
    return bytes;
}

int MixerSoundOutput::activeVoices() const { return state_->open ? Mix_Playing(-1) : 0; }

bool MixerSoundOutput::paused() const { return state_->paused; }

bool MixerSoundOutput::muted() const { return state_->muted; }

void MixerSoundOutput::doPlay(SoundSourceId source, const AudioClipPtr& clip, bool loop,
                              float volume) {
    State& s = *state_;
    if (!s.open) return;
    State::Playable what = s.playable(clip, loop);
    if (!what.chunk) return;
    int ch = -1;
    if (auto it = s.ownChannel.find(source);
        it != s.ownChannel.end() && s.sounding(it->second, source, true)) {
        ch = it->second;
        Mix_HaltChannel(ch);
    } else {
        ch = s.freeChannel();
    }
    if (ch < 0) {
        s.reportBusy(clip->name());
        return;
    }
    s.start(ch, std::move(what), source, true, volume, clip->name());
    s.ownChannel[source] = ch;
}

void MixerSoundOutput::doPlayOneShot(SoundSourceId source, const AudioClipPtr& clip, float volume) {
    State& s = *state_;
    if (!s.open || s.paused) return;
    State::Playable what = s.playable(clip, false);
    if (!what.chunk) return;
    const int ch = s.freeChannel();
    if (ch < 0) {
        s.reportBusy(clip->name());
        return;
    }
    s.start(ch, std::move(what), source, false, volume, clip->name());
}

void MixerSoundOutput::doStop(SoundSourceId source) {
    State& s = *state_;
    if (!s.open) return;
    for (std::size_t ch = 0; ch < s.voices.size(); ++ch) {
        Voice& v = s.voices[ch];
        if (!v.active || v.source != source) continue;
        if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
        v.active = false;
    }
    s.ownChannel.erase(source);
}

bool MixerSoundOutput::doIsPlaying(SoundSourceId source) const {
    const State& s = *state_;
    if (!s.open) return false;
    const auto it = s.ownChannel.find(source);
    return it != s.ownChannel.end() && s.sounding(it->second, source, true);
}

void MixerSoundOutput::doSetPaused(bool paused) {
    State& s = *state_;
    if (s.paused == paused) return;
    s.paused = paused;
    if (!s.open) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void MixerSoundOutput::doSetMuted(bool muted) {
    State& s = *state_;
    s.muted = muted;
    if (!s.open) return;
    for (std::size_t ch = 0; ch < s.voices.size(); ++ch) {
        const Voice& v = s.voices[ch];
        if (v.active) Mix_Volume(static_cast<int>(ch), s.mixerVolume(v.volume));
    }
}

}  // namespace engine
