#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class AudioClip;

/// A clip's interleaved 16-bit samples made as they are read, from its first frame on and
/// round again after the last: for a long loop that is never held whole.
class ClipStream {
public:
    virtual ~ClipStream() = default;
    /// Fills `out` with the next whole frames.
    virtual void read(std::span<std::int16_t> out) = 0;
};

using AudioClipPtrBase = std::shared_ptr<const AudioClip>;

/// How a clip stores its samples.
enum class SampleFormat { Float32, Int16 };

/// An immutable buffer of PCM sound at 44100 Hz, mono or stereo, with a name for logs and
/// recordings. Clips are shared (`std::shared_ptr<const AudioClip>`): an output that plays a
/// clip keeps its own reference for as long as it needs the samples, so callers may drop theirs.
class AudioClip {
public:
    /// Sample rate of every clip, in frames per second.
    static constexpr int kSampleRate = 44100;

    /// Makes a clip from interleaved float samples (nominally in [-1, 1]; outputs clamp).
    /// `channels` is 1 or 2 and must divide the sample count. Returns null, after a message on
    /// stderr, for a bad channel count, a ragged or empty buffer, or a non-finite sample.
    static std::shared_ptr<const AudioClip> fromFloat(std::string name, int channels,
                                                      std::vector<float> samples);
    /// Makes a clip from interleaved 16-bit samples; the same rules as `fromFloat`.
    static std::shared_ptr<const AudioClip> fromInt16(std::string name, int channels,
                                                      std::vector<std::int16_t> samples);

    /// A clip made on first use of its samples or length (by `make`, which returns a clip of
    /// `channels` channels), so that sounds a run never plays cost nothing. The name and the
    /// channel count are known at once. Should `make` fail, the clip is one silent frame.
    static std::shared_ptr<const AudioClip> deferred(std::string name, int channels,
                                                     std::function<AudioClipPtrBase()> make);
    /// A 16-bit clip of `frames` frames whose samples come from the streams `open` makes.
    /// An output that can play it a block at a time never holds it whole; a read of its
    /// samples (`sample`, `int16Samples`) makes them all from one stream and keeps them.
    static std::shared_ptr<const AudioClip> streamed(
        std::string name, int channels, std::size_t frames,
        std::function<std::unique_ptr<ClipStream>()> open);
    /// A new stream of a streamed clip's samples from its first frame; null for other clips.
    std::unique_ptr<ClipStream> openStream() const;
    /// Does now, on this thread, the work a first use would do: makes a deferred clip, or
    /// readies a streamed one.
    void prepare() const;
    /// Whether the samples exist yet (a deferred or streamed clip that nothing has read).
    bool isMade() const { return !pending_; }

    const std::string& name() const { return name_; }
    /// 1 (mono) or 2 (interleaved left, right).
    int channels() const { return channels_; }
    SampleFormat format() const;
    /// Number of frames (one sample per channel), at least 1.
    std::size_t frameCount() const {
        if (!open_) realise();
        return frames_;
    }
    /// Length in seconds of playback.
    double lengthSeconds() const { return static_cast<double>(frameCount()) / kSampleRate; }

    /// One sample as a float in [-1, 1] (int16 clips scale by 1/32768). Asserts the indices.
    float sample(std::size_t frame, int channel) const;
    /// The interleaved samples of a Float32 clip; empty for an Int16 clip.
    std::span<const float> floatSamples() const;
    /// The interleaved samples of an Int16 clip; empty for a Float32 clip.
    std::span<const std::int16_t> int16Samples() const;

private:
    using Samples = std::variant<std::vector<float>, std::vector<std::int16_t>>;
    AudioClip(std::string name, int channels, std::size_t frames, Samples samples);
    static std::shared_ptr<const AudioClip> make(std::string name, int channels, Samples samples);
    /// Makes a deferred clip's samples (once; sound outputs read clips on the main thread).
    void realise() const {
        if (pending_) makePending();
    }
    void makePending() const;

    std::string name_;
    int channels_;
    mutable std::size_t frames_;
    mutable Samples samples_;
    mutable std::function<AudioClipPtrBase()> pending_;
    std::function<std::unique_ptr<ClipStream>()> open_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
