#include "platform/sound/ToneLoop.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/sound/PcmConvert.h"

namespace engine::synth {
namespace {

bool sameTone(const Tone& a, const Tone& b) {
    return a.length == b.length && a.frequency == b.frequency && a.endFrequency == b.endFrequency &&
           a.glide == b.glide && a.vibratoDepth == b.vibratoDepth &&
           a.vibratoRate == b.vibratoRate && a.vibratoDecay == b.vibratoDecay &&
           a.attack == b.attack && a.decay == b.decay && a.release == b.release &&
           a.gain == b.gain && a.partials.data() == b.partials.data() &&
           a.partials.size() == b.partials.size();
}

}  // namespace

// Sums the placed tones frame by frame. Each frame adds its tones in the order they were
// placed, as mixing them one after another into a buffer does, so the float sums are the same
// to the bit. Only the tones sounding at a frame are visited.
class ToneLoop::Mix {
public:
    explicit Mix(const ToneLoop& loop) : loop_(&loop) {
        const std::size_t frames = loop_->frames_;
        voices_.reserve(loop_->placements_.size());
        for (const Placement& p : loop_->placements_) {
            const std::size_t first = framesFor(p.start) % frames;
            // The same note at the same moment on both sides, or louder and softer, is made
            // once and shared.
            std::size_t leader = voices_.size();
            for (std::size_t j = 0; j < voices_.size(); ++j)
                if (voices_[j].first == first && sameTone(voices_[j].placement->tone, p.tone)) {
                    leader = j;
                    break;
                }
            voices_.push_back({&p, first, leader, SteadyTone(p.tone), 0, 0.0f});
        }
        for (std::size_t i = 0; i < voices_.size(); ++i) {
            starts_.push_back(i);
            // A tone that goes round the end already sounds at the first frame, part-way in.
            Voice& v = voices_[i];
            if (v.first + v.tone.frames() > frames) {
                for (; v.at < frames - v.first; ++v.at)
                    if (v.leader == i) v.tone.next();
                sounding_.push_back(i);
            }
        }
        std::stable_sort(starts_.begin(), starts_.end(), [this](std::size_t a, std::size_t b) {
            return voices_[a].first < voices_[b].first;
        });
    }

    // The sums before scaling, for the peak.
    void sumNext(std::span<float> sums) {
        for (; nextStart_ < starts_.size() && voices_[starts_[nextStart_]].first == position_;
             ++nextStart_) {
            const std::size_t i = starts_[nextStart_];
            voices_[i].tone = SteadyTone(voices_[i].placement->tone);
            voices_[i].at = 0;
            sounding_.insert(std::lower_bound(sounding_.begin(), sounding_.end(), i), i);
        }
        std::fill(sums.begin(), sums.end(), 0.0f);
        // A shared note's first placement comes first in placed order, so it makes the sample.
        for (const std::size_t i : sounding_) {
            Voice& v = voices_[i];
            if (v.leader == i) v.sample = v.tone.next();
            sums[static_cast<std::size_t>(v.placement->channel)] +=
                v.placement->gain * voices_[v.leader].sample;
            ++v.at;
        }
        std::erase_if(sounding_,
                      [this](std::size_t i) { return voices_[i].at >= voices_[i].tone.frames(); });
        if (++position_ == loop_->frames_) {
            position_ = 0;
            nextStart_ = 0;
        }
    }

private:
    struct Voice {
        const Placement* placement;
        std::size_t first;   // frame of the tone's first sample
        std::size_t leader;  // the voice that makes this one's samples (itself, or one before)
        SteadyTone tone;
        std::size_t at;  // samples the tone has given
        float sample;    // the leader's sample at this frame
    };
    const ToneLoop* loop_;
    std::vector<Voice> voices_;
    std::vector<std::size_t> starts_;    // voices by first frame, placed order among equals
    std::vector<std::size_t> sounding_;  // in placed order
    std::size_t nextStart_ = 0;
    std::size_t position_ = 0;
};

class ToneLoop::Reader final : public ClipStream {
public:
    Reader(std::shared_ptr<const ToneLoop> loop, const Mix& start)
        : loop_(std::move(loop)), mix_(start), sums_(static_cast<std::size_t>(loop_->channels_)) {}

    void read(std::span<std::int16_t> out) override {
        const std::size_t channels = sums_.size();
        for (std::size_t i = 0; i + channels <= out.size(); i += channels) {
            mix_.sumNext(sums_);
            for (std::size_t c = 0; c < channels; ++c)
                out[i + c] = floatToInt16(sums_[c] * loop_->scale_);
        }
    }

private:
    std::shared_ptr<const ToneLoop> loop_;  // holds the placements the mix points into
    Mix mix_;
    std::vector<float> sums_;
};

ToneLoop::ToneLoop(std::size_t frames, int channels, std::vector<Placement> placements, float peak)
    : frames_(std::max<std::size_t>(frames, 1)),
      channels_(channels),
      placements_(std::move(placements)),
      peak_(peak) {
    for ([[maybe_unused]] const Placement& p : placements_) {
        assert(isSteady(p.tone) && framesFor(p.tone.length) < frames_);
        assert(p.channel >= 0 && p.channel < channels_);
    }
}

ToneLoop::~ToneLoop() = default;

void ToneLoop::prepare() const {
    std::call_once(prepared_, [this] {
        start_ = std::make_unique<const Mix>(*this);
        Mix mix = *start_;
        std::vector<float> sums(static_cast<std::size_t>(channels_));
        float largest = 0.0f;
        for (std::size_t f = 0; f < frames_; ++f) {
            mix.sumNext(sums);
            for (float s : sums) largest = std::max(largest, std::abs(s));
        }
        // A silent loop is left alone.
        if (largest > 0.0f) scale_ = peak_ / largest;
    });
}

std::unique_ptr<ClipStream> ToneLoop::open() const {
    prepare();
    return std::make_unique<Reader>(shared_from_this(), *start_);
}

}  // namespace engine::synth
