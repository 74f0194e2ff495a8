#pragma once
#include <array>
#include <cstdint>

#include "platform/sound/AudioClip.h"

namespace engine {

/// Every clip the game plays, made once at start-up.
struct ClipSet {
    AudioClipPtr coin;       ///< bright two-note chime: a coin is added
    AudioClipPtr point;      ///< short rising "bloop": a point is scored
    AudioClipPtr kick;       ///< rising-falling noise whoosh: kick, sprint, jump, slow motion
    AudioClipPtr thrown;     ///< soft whoosh with a low thud: a kicked chair is thrown
    AudioClipPtr unlock;     ///< rising major arpeggio: a chair is unlocked
    AudioClipPtr freeCoins;  ///< sparkly descending cascade: free coins are given
    AudioClipPtr catapult;   ///< springy "boing": the bottle catapult fires
    AudioClipPtr music;      ///< calm stereo loop, about 12 s, meant to be played looping
    AudioClipPtr miss;       ///< soft falling two-note "bwoop": a throw missed
    AudioClipPtr gameOver;   ///< slow descending three notes: the run is over
    AudioClipPtr newBest;    ///< bright rising fanfare: a new best score
    AudioClipPtr aimTap;     ///< crisp wooden tick: an aim is fixed
    AudioClipPtr powerTap;   ///< quick rising two-note pluck: a power is fixed
    AudioClipPtr splash;     ///< a plunge and its spray: something fell into the water

    /// The six sound slots in the game's order: 0 coin, 1 point, 2 kick, 3 thrown, 4 unlock,
    /// 5 free coins.
    std::array<AudioClipPtr, 6> slots() const {
        return {coin, point, kick, thrown, unlock, freeCoins};
    }
};

/// Synthesises the game's sounds in code, so no audio files ship. Every clip is 44100 Hz; the
/// effects are mono floats, start and end at zero and peak at 0.89; the music is stereo 16-bit
/// (the output's own format), peaks at 0.6 (it sits under the effects), loops without a seam
/// and is streamed (see `AudioClip::streamed`): an output that plays it in blocks never holds
/// it whole. The same seed gives bit-identical clips; each clip draws its own noise, so making
/// one clip never changes another. Making the effects takes a few milliseconds each, and the
/// music's first stream goes through the loop once for its peak, so make them once and share
/// the clips; `makeAll` defers the work to each clip's first use.
class ClipSynth {
public:
    explicit ClipSynth(std::uint64_t seed = 1) : seed_(seed) {}

    AudioClipPtr coin() const;
    AudioClipPtr point() const;
    AudioClipPtr kick() const;
    AudioClipPtr thrown() const;
    AudioClipPtr unlock() const;
    AudioClipPtr freeCoins() const;
    AudioClipPtr catapult() const;
    AudioClipPtr music() const;
    AudioClipPtr miss() const;
    AudioClipPtr gameOver() const;
    AudioClipPtr newBest() const;
    AudioClipPtr aimTap() const;
    AudioClipPtr powerTap() const;
    AudioClipPtr splash() const;
    /// Short knocks for beats that have no sound of their own: a hollow wooden "tok" (a
    /// bottle landing on a button) and a rubbery "bonk" (a chair off a bounce pad).
    AudioClipPtr knock() const;
    AudioClipPtr bonk() const;

    /// All of the above, each made on first use of its samples (see `AudioClip::deferred`;
    /// the music is streamed): the same clips, bit for bit, whenever they are made.
    ClipSet makeAll() const;

    /// Peak magnitude of the effects and of the music.
    static constexpr float kEffectPeak = 0.89f;
    static constexpr float kMusicPeak = 0.6f;

private:
    std::uint64_t seedFor(std::uint64_t salt) const;

    std::uint64_t seed_;
};

}  // namespace engine
