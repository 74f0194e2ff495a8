/*
 * Renders the game's sounds from tones and filtered noise. An effect method sizes a silent mono
 * buffer, mixes its voices into it and passes it to one finishing step that sets the peak, fades
 * the edges and wraps the samples in a clip. Noisy effects start their own generator from the seed
 * and a salt, so clips can be made in any order without changing each other. The music instead
 * gathers a list of placed notes and hands it to a loop that makes samples as they are played. The
 * set builder puts off each effect until its samples or length are first needed.
 */
#include "platform/sound/ClipSynth.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/sound/PcmConvert.h"
#include "platform/sound/SynthVoice.h"
#include "platform/sound/ToneLoop.h"

namespace engine {
namespace {

using synth::NoiseSweep;
using synth::Partial;
using synth::Tone;

// A glassy bell: slightly stretched upper partials give the shimmer.
constexpr Partial kBell[] = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}, {4.2, 0.05}};
// Each pair is a multiple of the tone's frequency and its level. 3.01 and 5.4 are not whole
// multiples, which keeps the sound metallic: over a 1000 Hz tone they land at 3010 and 5400 Hz.
constexpr Partial kSparkle[] = {{1.0, 1.0}, {2.0, 0.3}, {3.01, 0.12}, {5.4, 0.04}};
constexpr Partial kSoft[] = {{1.0, 1.0}, {2.0, 0.15}, {3.0, 0.05}};
// The fourth partial is a little louder than the third, which gives the struck colour; the rest is
// close to a plain sine.
constexpr Partial kMallet[] = {{1.0, 1.0}, {2.0, 0.1}, {3.0, 0.04}, {4.0, 0.05}};
constexpr Partial kPad[] = {{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.08}};
constexpr Partial kBass[] = {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.12}};
// The strong second partial, at 0.45 of the fundamental, gives the twang.
constexpr Partial kSpring[] = {{1.0, 1.0}, {2.0, 0.45}, {3.0, 0.2}, {5.0, 0.05}};

// Short fades on top of the voices' own envelopes: a guarantee, not the shape.
constexpr double kEdgeFade = 0.003;

// Scaling to the peak makes the gains inside one effect relative: doubling the gain of all its
// voices changes nothing, while changing one shifts the balance. The fade comes last so that
// scaling cannot disturb the zero ends; at 0.003 s it covers about 132 frames at each edge. A
// non-finite sample makes `fromFloat` return null, and that null is passed on.
AudioClipPtr finishEffect(const char* name, std::vector<float> samples) {
    synth::normalisePeak(samples, ClipSynth::kEffectPeak);
    synth::fadeEdges(samples, 1, kEdgeFade);
    return AudioClip::fromFloat(name, 1, std::move(samples));
}

std::vector<float> buffer(double seconds) { return std::vector<float>(synth::framesFor(seconds)); }

}  // namespace

// Each salt belongs to one clip: 1 kick, 2 throw, 3 free coins, 4 catapult, 5 splash, 12 knock. A
// new noisy clip needs an unused salt, or it would get the same noise sequence as another. The
// sums and products wrap modulo 2^64, which is well defined for unsigned integers.
std::uint64_t ClipSynth::seedFor(std::uint64_t salt) const {
    // splitmix64 finaliser: nearby seeds and salts give unrelated noise.
    std::uint64_t z = seed_ + salt * 0x9E3779B97F4A7C15ull;
    // The xor-shifts and the multiplications by odd constants can each be undone, so under one
    // seed two different salts never give the same result. Changing a shift or constant changes
    // every noisy clip.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// No noise is drawn here, so the seed has no effect on this clip.
AudioClipPtr ClipSynth::coin() const {
    auto out = buffer(0.55);
    // Designated initialisers must follow the order in which `Tone` declares its members, and
    // members left out keep their defaults; the same holds for `NoiseSweep`.
    Tone first{.start = 0.0,
               .length = 0.11,
               .frequency = synth::midiToHz(83),  // B5
               .attack = 0.002,
               .decay = 0.1,
               .release = 0.02,
               .partials = kBell};
    // Enters at 0.08 s while the first note lasts until 0.11 s, so the two overlap for 30 ms and
    // there is no gap between them.
    Tone second{.start = 0.08,
                .length = 0.45,
                .frequency = synth::midiToHz(88),  // E6
                .attack = 0.002,
                .decay = 0.17,
                .release = 0.12,
                .partials = kBell};
    synth::addTone(out, first);
    synth::addTone(out, second);
    return finishEffect("coin", std::move(out));
}

AudioClipPtr ClipSynth::point() const {
    auto out = buffer(0.24);
    // From 74 to 81 is seven semitones, a fifth upward, within a single tone.
    Tone bloop{.start = 0.0,
               .length = 0.22,
               .frequency = synth::midiToHz(74),  // D5 up to A5
               .endFrequency = synth::midiToHz(81),
               .glide = 0.045,
               .attack = 0.003,
               .decay = 0.08,
               .release = 0.06,
               .partials = kSoft};
    synth::addTone(out, bloop);
    return finishEffect("point", std::move(out));
}

AudioClipPtr ClipSynth::kick() const {
    auto out = buffer(0.56);
    synth::Noise noise(seedFor(1));
    // The filter climbs from 300 to 2600 Hz and falls back to 600 Hz, which makes the swell. As
    // the only voice, it would gain nothing in loudness from a higher gain, because the finished
    // clip is scaled to a fixed peak.
    NoiseSweep whoosh{.start = 0.0,
                      .length = 0.55,
                      .startHz = 300.0,
                      .peakHz = 2600.0,
                      .endHz = 600.0,
                      .resonance = 1.4,
                      .filter = synth::NoiseFilter::BandPass,
                      .stages = 2,
                      .attack = 0.16,
                      .decay = 0.25,
                      .release = 0.2};
    synth::addNoiseSweep(out, whoosh, noise);
    return finishEffect("kick", std::move(out));
}

// The clip is called "throw", a C++ keyword that cannot name a method. `makeAll` repeats this
// string for the deferred clip, so change both together.
AudioClipPtr ClipSynth::thrown() const {
    auto out = buffer(0.4);
    synth::Noise noise(seedFor(2));
    // Unlike the kick's sweep this one only falls, 1500 to 900 to 250 Hz, so it reads as something
    // moving away.
    NoiseSweep air{.start = 0.0,
                   .length = 0.38,
                   .startHz = 1500.0,
                   .peakHz = 900.0,
                   .endHz = 250.0,
                   .resonance = 0.8,
                   .filter = synth::NoiseFilter::LowPass,
                   .attack = 0.04,
                   .decay = 0.12,
                   .release = 0.12,
                   .gain = 0.8};
    synth::addNoiseSweep(out, air, noise);
    // Starts 20 ms after the air and drops from 120 to 55 Hz. Its gain of 0.5 against the air's
    // 0.8 sets the balance, which survives the final scaling.
    Tone thud{.start = 0.02,
              .length = 0.3,
              .frequency = 120.0,
              .endFrequency = 55.0,
              .glide = 0.1,
              .attack = 0.003,
              .decay = 0.08,
              .release = 0.08,
              .gain = 0.5,
              .partials = kSoft};
    synth::addTone(out, thud);
    return finishEffect("throw", std::move(out));
}

AudioClipPtr ClipSynth::unlock() const {
    auto out = buffer(1.1);
    constexpr int kNotes[] = {72, 76, 79, 84, 88};  // C major, C5 to E6
    constexpr int kCount = static_cast<int>(std::size(kNotes));
    for (int i = 0; i < kCount; ++i) {
        // The top note rings longer than the others. It starts at 0.085 * 4 = 0.34 s and ends at
        // 1.09 s, just inside the 1.1 s buffer, and its gain reaches 0.7 + 0.075 * 4 = 1.0.
        const bool last = i == kCount - 1;
        Tone note{.start = 0.085 * i,
                  .length = last ? 0.75 : 0.5,
                  .frequency = synth::midiToHz(kNotes[i]),
                  .attack = 0.003,
                  .decay = last ? 0.4 : 0.3,
                  .release = last ? 0.3 : 0.15,
                  .gain = 0.7 + 0.075 * i,
                  .partials = kBell};
        synth::addTone(out, note);
    }
    // C, E and G from the octave below, at gain 0.15 and with a slower attack than the bells, so
    // the chord does not mask the arpeggio.
    for (int note : {60, 64, 67}) {  // a warm chord underneath
        Tone pad{.start = 0.0,
                 .length = 1.0,
                 .frequency = synth::midiToHz(note),
                 .attack = 0.06,
                 .decay = 0.5,
                 .release = 0.3,
                 .gain = 0.15,
                 .partials = kSoft};
        synth::addTone(out, pad);
    }
    return finishEffect("unlock", std::move(out));
}

// A random walk down the scale. All draws come from one generator in a fixed order, so adding,
// removing or reordering a draw changes every later chime and the glitter too.
AudioClipPtr ClipSynth::freeCoins() const {
    auto out = buffer(1.25);
    synth::Noise noise(seedFor(3));
    constexpr int kScale[] = {84, 86, 88, 91, 93, 96, 98, 100, 103, 105};  // C6..A7 pentatonic
    constexpr int kTop = static_cast<int>(std::size(kScale)) - 1;
    // The steps average -0.75, so the 13 moves between 14 chimes drift down by about ten places,
    // roughly the length of the scale, with an occasional step back up.
    constexpr int kSteps[] = {-1, -1, -2, 1};
    int index = kTop;
    double gain = 1.0;
    for (int i = 0; i < 14; ++i) {
        // Braced initialisers are evaluated in order, so start, pitch and level take their draws
        // in that sequence. The jitter of up to 12 ms is smaller than the 60 ms spacing, so chimes
        // never swap places. The last starts by 0.792 s and ends by 1.192 s, inside the buffer.
        Tone chime{.start = 0.06 * i + 0.012 * noise.uniform(),
                   .length = 0.4,
                   .frequency = synth::midiToHz(kScale[index]) * (1.0 + 0.003 * noise.next()),
                   .attack = 0.002,
                   .decay = 0.1,
                   .release = 0.15,
                   .gain = gain * (0.7 + 0.3 * noise.uniform()),
                   .partials = kSparkle};
        synth::addTone(out, chime);
        // By the fourteenth chime this has fallen to 0.93^13, about 0.39, before the random part
        // is applied.
        gain *= 0.93;
        // Scales a draw from [0, 1) to an index from 0 to 3: 0.6 gives 2, a step of -2. The draw
        // must stay below 1 to keep within the table.
        index += kSteps[static_cast<int>(noise.uniform() * std::size(kSteps))];
        // Falling off the bottom starts the cascade again from higher up.
        if (index < 0) index = kTop - 3;
        // A step of +1 from the top gives 10, past the last index of 9, so it is held at 9. A fall
        // below 0 has already been sent to index 6, note 98.
        index = std::min(index, kTop);
    }
    // Runs on the same generator after the 56 draws of the chimes, so its noise depends on how
    // many chimes there are.
    NoiseSweep glitter{.start = 0.0,
                       .length = 1.0,
                       .startHz = 6000.0,
                       .peakHz = 9000.0,
                       .endHz = 5000.0,
                       .resonance = 2.0,
                       .filter = synth::NoiseFilter::BandPass,
                       .attack = 0.1,
                       .decay = 0.35,
                       .release = 0.3,
                       .gain = 0.15};
    synth::addNoiseSweep(out, glitter, noise);
    return finishEffect("free_coins", std::move(out));
}

AudioClipPtr ClipSynth::catapult() const {
    auto out = buffer(0.46);
    synth::Noise noise(seedFor(4));
    // The wobble dies away early in the 0.45 s tone, leaving a steadier pitch as it rises from 196
    // to 247 Hz.
    Tone boing{.start = 0.0,
               .length = 0.45,
               .frequency = 196.0,
               .endFrequency = 247.0,
               .glide = 0.2,
               .vibratoDepth = 0.12,
               .vibratoRate = 16.0,
               .vibratoDecay = 0.12,
               .attack = 0.004,
               .decay = 0.14,
               .release = 0.1,
               .partials = kSpring};
    synth::addTone(out, boing);
    // A 30 ms burst over the start of the tone marks the release; it is the only part of this clip
    // that uses the seed.
    NoiseSweep snap{.start = 0.0,
                    .length = 0.03,
                    .startHz = 3000.0,
                    .peakHz = 3000.0,
                    .endHz = 1500.0,
                    .resonance = 0.7,
                    .filter = synth::NoiseFilter::LowPass,
                    .attack = 0.002,
                    .release = 0.02,
                    .gain = 0.6};
    synth::addNoiseSweep(out, snap, noise);
    return finishEffect("catapult", std::move(out));
}

// Builds only the list of notes; no samples are made here.
AudioClipPtr ClipSynth::music() const {
    // Four bars of 4/4 at 80 beats per minute: 12 s. Every note goes round the loop's end, so
    // tails ringing past it sound again at the start and the loop has no seam.
    constexpr double kBeat = 0.75;
    constexpr double kBar = 4 * kBeat;
    constexpr double kEighth = kBeat / 2;
    constexpr int kBars = 4;
    // Four bars of 3 s are 12 s, or 529200 frames. The same count goes to the loop and to the
    // clip, and the two must agree.
    const std::size_t frames = synth::framesFor(kBars * kBar);
    // An entry is a tone, its start in seconds, its gain and its side, 0 for left and 1 for right.
    // Each note needs one entry per side; the piece comes to 128 entries.
    std::vector<synth::Placement> notes;
    // One note on both sides with the given gains.
    auto place = [&](const Tone& note, double start, double left, double right) {
        // The start passed in is used and the tone's own is ignored, so one tone can be placed
        // many times. The casts are needed because braces do not allow a variable double to narrow
        // to float.
        notes.push_back({note, start, static_cast<float>(left), 0});
        notes.push_back({note, start, static_cast<float>(right), 1});
    };
    // A note detuned apart on the two sides, for width.
    auto addDetuned = [&](Tone tone, double detune) {
        // Kept because the frequency is overwritten before the second side is worked out. At 440
        // Hz with a detune of 0.0015 the sides get 439.34 and 440.66 Hz. The entries use gain 1
        // since the pad carries its level in the tone.
        const double base = tone.frequency;
        tone.frequency = base * (1.0 - detune);
        notes.push_back({tone, tone.start, 1.0f, 0});
        tone.frequency = base * (1.0 + detune);
        notes.push_back({tone, tone.start, 1.0f, 1});
    };

    // Cmaj7, Am7, Fmaj7, G(add9): soft and open.
    constexpr int kChords[kBars][4] = {
        {60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 69}};
    // Each root is an octave below the first note of the same bar's chord, such as 48 under 60.
    // Keep the two tables in step.
    constexpr int kRoots[kBars] = {48, 45, 41, 43};
    for (int bar = 0; bar < kBars; ++bar) {
        for (int note : kChords[bar]) {
            // Lasts 4.2 s in a 3 s bar, so each chord fades out under the next one's slow attack.
            // The last bar's pads run from 9.0 to 13.2 s and so carry 1.2 s into the start of the
            // loop.
            Tone pad{.start = bar * kBar,
                     .length = kBar + 1.2,
                     .frequency = synth::midiToHz(note),
                     .attack = 0.9,
                     .release = 1.4,
                     .gain = 0.09,
                     .partials = kPad};
            addDetuned(pad, 0.0015);
        }
        // Has no start because `place` supplies one.
        const Tone bass{.length = 1.2,
                        .frequency = synth::midiToHz(kRoots[bar]),
                        .attack = 0.012,
                        .decay = 0.45,
                        .release = 0.25,
                        .partials = kBass};
        // The bass falls on beats one and three, then half a beat before the next bar as a quieter
        // pickup, 2.625 s into the bar.
        place(bass, bar * kBar, 0.28, 0.28);
        place(bass, bar * kBar + 2 * kBeat, 0.22, 0.22);
        place(bass, bar * kBar + 3.5 * kBeat, 0.14, 0.14);
    }

    // C major pentatonic melody in eighths; 0 is a rest.
    constexpr int kMelody[kBars * 8] = {76, 0, 79, 0, 81, 79, 76, 0,   //
                                        72, 0, 76, 0, 74, 0,  72, 0,   //
                                        69, 0, 72, 0, 76, 0,  74, 72,  //
                                        74, 0, 79, 0, 76, 0,  74, 0};
    // 32 eighths of 0.375 s fill the 12 s exactly. Rests are skipped, as 0 would otherwise be
    // turned into a very low note.
    for (int i = 0; i < kBars * 8; ++i) {
        if (kMelody[i] == 0) continue;
        const Tone mallet{.length = 0.9,
                          .frequency = synth::midiToHz(kMelody[i]),
                          .attack = 0.004,
                          .decay = 0.32,
                          .release = 0.2,
                          .partials = kMallet};
        place(mallet, i * kEighth, 0.2, 0.15);
        // Follows three eighths, 1.125 s, behind. For the last note, at i = 30, that is 12.375 s,
        // which comes round to 0.375 s in the loop.
        place(mallet, (i + 3) * kEighth, 0.05, 0.08);  // a quiet echo, leaning the other way
    }

    // Made a block at a time as it plays: 12 s held whole would be 2 MB for as long as the
    // game runs.
    const auto loop =
        std::make_shared<const synth::ToneLoop>(frames, 2, std::move(notes), kMusicPeak);
    // The lambda shares ownership of the loop, so the note list lives as long as the clip can open
    // streams, and all its streams use the same one.
    return AudioClip::streamed("music", 2, frames, [loop] { return loop->open(); });
}

AudioClipPtr ClipSynth::miss() const {
    auto out = buffer(0.5);
    // Each note also sags by a semitone as it sounds, 67 to 66 and 62 to 61.
    const int notes[] = {67, 62};  // G4 down to D4
    for (int i = 0; i < 2; ++i)
        synth::addTone(out, Tone{.start = 0.16 * i,
                                 .length = 0.3,
                                 .frequency = synth::midiToHz(notes[i]),
                                 .endFrequency = synth::midiToHz(notes[i] - 1),
                                 .glide = 0.2,
                                 .attack = 0.01,
                                 .decay = 0.15,
                                 .release = 0.1,
                                 .partials = kSoft});
    return finishEffect("miss", std::move(out));
}

AudioClipPtr ClipSynth::gameOver() const {
    auto out = buffer(1.3);
    const int notes[] = {67, 63, 60};  // G4, E flat 4, C4
    // Notes start 0.28 s apart and last 0.3 s, so they barely touch; the last is held for 0.7 s
    // and ends at 1.26 s.
    for (int i = 0; i < 3; ++i)
        synth::addTone(out, Tone{.start = 0.28 * i,
                                 .length = i == 2 ? 0.7 : 0.3,
                                 .frequency = synth::midiToHz(notes[i]),
                                 .attack = 0.01,
                                 .decay = 0.25,
                                 .release = 0.25,
                                 .partials = kMallet});
    return finishEffect("game_over", std::move(out));
}

AudioClipPtr ClipSynth::newBest() const {
    auto out = buffer(1.1);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    // The short notes last 0.18 s at 0.1 s spacing, so neighbours overlap, and the held top note
    // ends the run at 1.0 s.
    for (int i = 0; i < 4; ++i)
        synth::addTone(out, Tone{.start = 0.1 * i,
                                 .length = i == 3 ? 0.7 : 0.18,
                                 .frequency = synth::midiToHz(notes[i]),
                                 .attack = 0.003,
                                 .decay = 0.2,
                                 .release = 0.2,
                                 .partials = kSparkle});
    return finishEffect("new_best", std::move(out));
}

AudioClipPtr ClipSynth::aimTap() const {
    auto out = buffer(0.09);
    // The 8 ms attack is gentler than the 2 ms of the coin, which softens the click of so short a
    // sound.
    synth::addTone(out, Tone{.length = 0.08,
                             .frequency = synth::midiToHz(88),  // E6, dropping a little
                             .endFrequency = synth::midiToHz(84),
                             .glide = 0.03,
                             .attack = 0.008,
                             .decay = 0.03,
                             .release = 0.03,
                             .partials = kMallet});
    return finishEffect("aim_tap", std::move(out));
}

AudioClipPtr ClipSynth::powerTap() const {
    auto out = buffer(0.2);
    const int notes[] = {79, 86};  // G5 then D6
    // The second note enters 10 ms before the first ends and rings over twice as long, so the ear
    // settles on the higher pitch.
    for (int i = 0; i < 2; ++i)
        synth::addTone(out, Tone{.start = 0.05 * i,
                                 .length = i == 1 ? 0.14 : 0.06,
                                 .frequency = synth::midiToHz(notes[i]),
                                 .attack = 0.008,
                                 .decay = 0.06,
                                 .release = 0.05,
                                 .partials = kSpring});
    return finishEffect("power_tap", std::move(out));
}

AudioClipPtr ClipSynth::splash() const {
    auto out = buffer(0.62);
    synth::Noise noise(seedFor(5));
    // The plunge: a low thump of filtered noise; then the spray, bright and falling away.
    NoiseSweep plunge{.start = 0.0,
                      .length = 0.22,
                      .startHz = 900.0,
                      .peakHz = 500.0,
                      .endHz = 180.0,
                      .resonance = 0.9,
                      .filter = synth::NoiseFilter::LowPass,
                      .attack = 0.005,
                      .decay = 0.08,
                      .release = 0.1};
    synth::addNoiseSweep(out, plunge, noise);
    // Starts 40 ms into the plunge and lasts until 0.6 s, well after the plunge ends at 0.22 s.
    // Both sweeps are given the same generator, so their order is part of the sound.
    NoiseSweep spray{.start = 0.04,
                     .length = 0.56,
                     .startHz = 4200.0,
                     .peakHz = 3000.0,
                     .endHz = 1200.0,
                     .resonance = 1.1,
                     .filter = synth::NoiseFilter::BandPass,
                     .stages = 2,
                     .attack = 0.02,
                     .decay = 0.2,
                     .release = 0.3,
                     .gain = 0.7};
    synth::addNoiseSweep(out, spray, noise);
    return finishEffect("splash", std::move(out));
}

AudioClipPtr ClipSynth::knock() const {
    auto out = buffer(0.16);
    synth::Noise noise(seedFor(12));
    synth::addTone(out, Tone{.start = 0.0,
                             .length = 0.15,
                             .frequency = 330.0,
                             .endFrequency = 260.0,
                             .glide = 0.05,
                             .attack = 0.001,
                             .decay = 0.035,
                             .release = 0.05,
                             .partials = kMallet});
    // A 25 ms noise burst supplies the hard contact over the pitched body. It names no filter, so
    // the default of `NoiseSweep` applies.
    synth::addNoiseSweep(out,
                         NoiseSweep{.start = 0.0,
                                    .length = 0.025,
                                    .startHz = 2500.0,
                                    .peakHz = 2500.0,
                                    .endHz = 1200.0,
                                    .resonance = 0.8,
                                    .attack = 0.001,
                                    .release = 0.015,
                                    .gain = 0.5},
                         noise);
    return finishEffect("knock", std::move(out));
}

// Uses no noise, so it is the same for every seed. `ClipSet` has no member for this clip or for
// the knock.
AudioClipPtr ClipSynth::bonk() const {
    auto out = buffer(0.22);
    synth::addTone(out, Tone{.start = 0.0,
                             .length = 0.21,
                             .frequency = 180.0,
                             .endFrequency = 120.0,
                             .glide = 0.12,
                             .vibratoDepth = 0.05,
                             .vibratoRate = 22.0,
                             .vibratoDecay = 0.06,
                             .attack = 0.002,
                             .decay = 0.07,
                             .release = 0.06,
                             .partials = kSpring});
    return finishEffect("bonk", std::move(out));
}

ClipSet ClipSynth::makeAll() const {
    // Made when first played: a headless run that records which clips play never needs the
    // samples, and a short run does not wait for the music.
    const ClipSynth synth = *this;
    // The inner lambda holds its own copy of the synth, so the clips can still be made after this
    // object is gone. The channel count given here must match that of the clip the method returns.
    auto later = [&](const char* name, int channels, AudioClipPtr (ClipSynth::*make)() const) {
        return AudioClip::deferred(name, channels, [synth, make] { return (synth.*make)(); });
    };
    // The values fill `ClipSet` by position and share one type, so the compiler would not notice
    // two swapped entries; keep to the order of its members. The music is called directly because
    // a streamed clip already puts off its samples.
    return {
        later("coin", 1, &ClipSynth::coin),          later("point", 1, &ClipSynth::point),
        later("kick", 1, &ClipSynth::kick),          later("throw", 1, &ClipSynth::thrown),
        later("unlock", 1, &ClipSynth::unlock),      later("free_coins", 1, &ClipSynth::freeCoins),
        later("catapult", 1, &ClipSynth::catapult),  music(),
        later("miss", 1, &ClipSynth::miss),          later("game_over", 1, &ClipSynth::gameOver),
        later("new_best", 1, &ClipSynth::newBest),   later("aim_tap", 1, &ClipSynth::aimTap),
        later("power_tap", 1, &ClipSynth::powerTap), later("splash", 1, &ClipSynth::splash)};
}

}  // namespace engine
