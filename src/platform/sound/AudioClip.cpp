/*
 * Holds interleaved sound as float or 16-bit samples, given at once or made later. fromFloat and
 * fromInt16 store theirs through make; deferred and streamed store one silent frame and a function
 * in pending_, which makePending runs to swap the real samples in. The readers call realise()
 * before touching samples_, since buffer, format and frame count can change when a clip is made. A
 * streamed clip can also be read through openStream.
 */
#include "platform/sound/AudioClip.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::size_t frames, Samples samples)
    : name_(std::move(name)), channels_(channels), frames_(frames), samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, int channels,
                                                      std::vector<float> samples) {
    // One NaN or infinity refuses the whole clip; 16-bit samples can hold neither, so fromInt16
    // needs no such pass.
    for (float s : samples) {
        if (!std::isfinite(s)) {
            std::fprintf(stderr, "AudioClip '%s': non-finite sample, clip not made\n",
                         name.c_str());
            return nullptr;
        }
    }
    return make(std::move(name), channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::fromInt16(std::string name, int channels,
                                                      std::vector<std::int16_t> samples) {
    return make(std::move(name), channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::make(std::string name, int channels, Samples samples) {
    const std::size_t count = std::visit([](const auto& v) { return v.size(); }, samples);
    // Tested before the remainder below, which would divide by zero for 0 channels.
    if (channels != 1 && channels != 2) {
        std::fprintf(stderr, "AudioClip '%s': %d channels (1 or 2 expected), clip not made\n",
                     name.c_str(), channels);
        return nullptr;
    }
    // Seven stereo samples are refused; eight make four frames.
    if (count == 0 || count % static_cast<std::size_t>(channels) != 0) {
        std::fprintf(stderr,
                     "AudioClip '%s': %zu samples do not make whole %d-channel frames, clip not "
                     "made\n",
                     name.c_str(), count, channels);
        return nullptr;
    }
    const std::size_t frames = count / static_cast<std::size_t>(channels);
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), channels, frames, std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::deferred(std::string name, int channels,
                                                     std::function<AudioClipPtrBase()> make) {
    if ((channels != 1 && channels != 2) || !make) {
        std::fprintf(stderr, "AudioClip '%s': %d channels or no maker, clip not made\n",
                     name.c_str(), channels);
        return nullptr;
    }
    // The length is unknown until the maker has run, so the clip counts one frame until then.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(
        std::move(name), channels, 1, std::vector<float>(std::size_t(channels), 0.0f)));
    clip->pending_ = std::move(make);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::streamed(
    std::string name, int channels, std::size_t frames,
    std::function<std::unique_ptr<ClipStream>()> open) {
    if ((channels != 1 && channels != 2) || frames == 0 || !open) {
        std::fprintf(stderr, "AudioClip '%s': %d channels, %zu frames or no stream, not made\n",
                     name.c_str(), channels, frames);
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(
        std::move(name), channels, frames, std::vector<float>(std::size_t(channels), 0.0f)));
    clip->open_ = std::move(open);
    // The function copies open_ and name_ because the arguments were moved from; capturing clip
    // itself would make the clip own itself and never be freed.
    clip->pending_ = [channels, frames, open = clip->open_, name = clip->name_] {
        // The buffer starts as zeros, so a stream that does not open leaves silence of the full
        // length.
        std::vector<std::int16_t> samples(frames * std::size_t(channels));
        if (auto stream = open()) stream->read(samples);
        return fromInt16(name, channels, std::move(samples));
    };
    return clip;
}

std::unique_ptr<ClipStream> AudioClip::openStream() const { return open_ ? open_() : nullptr; }

void AudioClip::prepare() const {
    if (open_) {
        open_();
    } else {
        realise();
    }
}

void AudioClip::makePending() const {
    // pending_ is emptied before the maker runs, so a failed maker is not kept for another try.
    const auto make = std::exchange(pending_, {});
    const AudioClipPtrBase made = make();
    if (!made || made->channels_ != channels_) {
        std::fprintf(stderr, "AudioClip '%s': making it failed; it stays one silent frame\n",
                     name_.c_str());
        return;
    }
    // The maker may return a clip that is itself deferred, whose frames and samples count only
    // once realised.
    made->realise();
    frames_ = made->frames_;
    // A clip made for us alone gives up its buffer: a copy would hold the samples twice for a
    // moment, which for the music is megabytes at the peak of start-up.
    if (made.use_count() == 1) {
        samples_ = std::move(made->samples_);
    } else {
        samples_ = made->samples_;
    }
}

SampleFormat AudioClip::format() const {
    // The placeholder is float, so without this a deferred 16-bit clip could answer Float32.
    realise();
    return std::holds_alternative<std::vector<float>>(samples_) ? SampleFormat::Float32
                                                                : SampleFormat::Int16;
}

float AudioClip::sample(std::size_t frame, int channel) const {
    realise();
    assert(frame < frames_ && channel >= 0 && channel < channels_);
    // Stereo frame 3, channel 1 is sample 3 * 2 + 1 = 7.
    const std::size_t i =
        frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
    if (const auto* f = std::get_if<std::vector<float>>(&samples_)) return (*f)[i];
    // Dividing by 32768 maps -32768 to -1.0 and 32767 to just under 1.0.
    return static_cast<float>(std::get<std::vector<std::int16_t>>(samples_)[i]) / 32768.0f;
}

// Empty when the clip holds 16-bit samples; otherwise the span points into samples_ and must not
// outlive the clip.
std::span<const float> AudioClip::floatSamples() const {
    realise();
    if (const auto* f = std::get_if<std::vector<float>>(&samples_)) return *f;
    return {};
}

std::span<const std::int16_t> AudioClip::int16Samples() const {
    realise();
    if (const auto* s = std::get_if<std::vector<std::int16_t>>(&samples_)) return *s;
    return {};
}

}  // namespace engine
