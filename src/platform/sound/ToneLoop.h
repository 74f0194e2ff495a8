#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/sound/AudioClip.h"
#include "platform/sound/SynthVoice.h"

namespace engine::synth {

/// One steady tone placed in a loop: from `start` seconds (past the end it goes round), on
/// one channel, times `gain`. The tone's own `start` is ignored.
struct Placement {
    Tone tone;
    double start = 0.0;
    float gain = 1.0f;
    int channel = 0;
};

/// A seamless loop of placed tones, scaled so its largest magnitude is `peak` and held at 16
/// bits: the samples that mixing every tone into one float buffer (`mix` with wrap, in the
/// order given), `normalisePeak` and `floatToInt16` would give, made a block at a time as they
/// play instead of held whole. Every tone must be steady and shorter than the loop. Made with
/// `std::make_shared`: its readers keep it.
class ToneLoop : public std::enable_shared_from_this<ToneLoop> {
public:
    ToneLoop(std::size_t frames, int channels, std::vector<Placement> placements, float peak);
    ~ToneLoop();

    std::size_t frames() const { return frames_; }
    int channels() const { return channels_; }
    /// A reader from the first frame, going round at the end. The first one made goes through
    /// the whole loop once for its peak (any thread; later readers wait for it) and keeps the
    /// tones' state at the first frame, so later readers start at once.
    std::unique_ptr<ClipStream> open() const;

private:
    class Mix;
    class Reader;
    void prepare() const;

    std::size_t frames_;
    int channels_;
    std::vector<Placement> placements_;
    float peak_;
    mutable std::once_flag prepared_;
    mutable float scale_ = 1.0f;
    mutable std::unique_ptr<const Mix> start_;
};

}  // namespace engine::synth
