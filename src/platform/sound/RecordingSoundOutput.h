#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/sound/SoundOutput.h"

namespace engine {

/// One call made to a RecordingSoundOutput.
struct SoundCall {
    enum class Kind { Play, Stop, OneShot, SetPaused, SetMuted };
    Kind kind = Kind::Play;
    SoundSourceId source = 0;  ///< Play, Stop, OneShot
    std::string clip;          ///< clip name; Play, OneShot
    bool loop = false;         ///< Play
    float volume = 0.0f;       ///< Play, OneShot; after clamping
    bool on = false;           ///< SetPaused, SetMuted: the value set

    bool operator==(const SoundCall&) const = default;
};

/// A one-line description such as "play 3 music loop 0.50" (for logs and test failures).
std::string toString(const SoundCall& call);

/// A silent output for tests and the headless runner: it logs every accepted call, in order,
/// and keeps time-free state. No time passes here, so a looping clip plays until stopped and a
/// non-looping one counts as over at once (the game's one-off clips last under a second).
/// Rejected calls (null clip, non-finite volume) are not logged.
class RecordingSoundOutput final : public SoundOutput {
public:
    /// Every accepted call since construction or the last `clear`.
    const std::vector<SoundCall>& calls() const { return calls_; }
    /// Forgets the logged calls; the playing state stays.
    void clear() { calls_.clear(); }
    /// Name of the source's looping clip while it plays; empty otherwise.
    std::string playingClip(SoundSourceId source) const;

    bool paused() const override { return paused_; }
    bool muted() const override { return muted_; }

private:
    void doPlay(SoundSourceId source, const AudioClipPtr& clip, bool loop, float volume) override;
    void doPlayOneShot(SoundSourceId source, const AudioClipPtr& clip, float volume) override;
    void doStop(SoundSourceId source) override;
    bool doIsPlaying(SoundSourceId source) const override;
    void doSetPaused(bool paused) override;
    void doSetMuted(bool muted) override;

    std::vector<SoundCall> calls_;
    std::map<SoundSourceId, std::string> playing_;
    bool paused_ = false;
    bool muted_ = false;
};

}  // namespace engine
