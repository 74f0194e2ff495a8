/*
 * Runs the SDL_mixer output against a driver that needs no hardware and observes it through voice
 * counts, playing state, channel volumes and the bytes it has converted. Mixing goes on in its own
 * thread, so tests about a clip's end poll with a time limit, and tests about holding or looping
 * wait longer than the clip lasts. Sources are plain numbers: each has at most one clip of its
 * own, plus overlapping one-shots. The closing tests cover ownership of the device, including two
 * outputs at once and no device at all.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/sound/Limiter.h"
#include "platform/sound/MixerSoundOutput.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

// SDL's dummy driver runs the real mixing thread at real-time speed with no sound card, so
// clips end and pauses hold as they would on a device.
class MixerSoundOutputTest : public ::testing::Test {
protected:
    // SDL reads this variable when audio is initialised, so it must be set before a test builds
    // its output. The overwrite flag also puts the dummy driver back after the test that asks for
    // a missing one.
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Mono float, so the output has to convert it. A step of 0.05 radians a sample is about 351 Hz
    // at 44100 samples a second.
    static AudioClipPtr tone(const char* name, double seconds) {
        std::vector<float> samples(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = 0.2f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
        }
        return AudioClip::fromFloat(name, 1, std::move(samples));
    }

    // A clip already in the device's format.
    static AudioClipPtr stereo16(const char* name, double seconds) {
        std::vector<std::int16_t> samples(
            2 * static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Dividing the index by two gives both samples of a frame the same phase: indices 2
            // and 3 both use frame 1.
            samples[i] =
                static_cast<std::int16_t>(6000.0 * std::sin(0.05 * static_cast<double>(i / 2)));
        }
        return AudioClip::fromInt16(name, 2, std::move(samples));
    }

    // Waits, up to a generous limit for a loaded machine, for the source's clip to end.
    static bool endsWithin(const MixerSoundOutput& out, SoundSourceId source,
                           std::chrono::milliseconds limit) {
        // The steady clock isn't moved by changes to the system time, so the limit holds.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (!out.isPlaying(source)) return true;
            std::this_thread::sleep_for(5ms);
        }
        // Reaching the limit isn't always a failure: a caller can expect false to show that a
        // source keeps playing.
        return false;
    }
};

TEST_F(MixerSoundOutputTest, OpensTheDummyDevice) {
    MixerSoundOutput out;
    ASSERT_TRUE(out.isOpen());
    EXPECT_EQ(out.driverName(), "dummy");
}

TEST_F(MixerSoundOutputTest, LoopsUntilStoppedAndEndsAShortClipByItself) {
    MixerSoundOutput out;
    ASSERT_TRUE(out.isOpen());
    out.play(1, tone("loop", 0.05), true);
    out.play(2, tone("short", 0.05), false);
    EXPECT_TRUE(out.isPlaying(1));
    EXPECT_TRUE(out.isPlaying(2));
    // Both clips last 0.05 s, so this wait also brings source 1 to about the end of its clip,
    // where looping has to carry it on.
    EXPECT_TRUE(endsWithin(out, 2, 3000ms));
    EXPECT_TRUE(out.isPlaying(1)) << "a looping source outlives many lengths of its clip";
    out.stop(1);
    EXPECT_FALSE(out.isPlaying(1));
    EXPECT_EQ(out.activeVoices(), 0);
}

TEST_F(MixerSoundOutputTest, PlayReplacesTheSourcesClipAndLeavesItsOneShots) {
    MixerSoundOutput out;
    ASSERT_TRUE(out.isOpen());
    const auto a = tone("a", 1.0), b = tone("b", 1.0);
    out.playOneShot(1, a);
    out.play(1, a, true);
    // Replaces clip a on source 1; if it were added instead, three voices would be active.
    out.play(1, b, true);
    EXPECT_EQ(out.activeVoices(), 2) << "one own clip and one one-shot";
    EXPECT_TRUE(out.isPlaying(1));
    out.play(2, b, true);
    out.stop(1);  // the own clip and the one-shot, not source 2
    EXPECT_EQ(out.activeVoices(), 1);
    EXPECT_FALSE(out.isPlaying(1));
    EXPECT_TRUE(out.isPlaying(2));
}

TEST_F(MixerSoundOutputTest, OneShotsOverlapBeyondTheFirstVoicesAndDoNotCountAsPlaying) {
    MixerSoundOutput out;
    ASSERT_TRUE(out.isOpen());
    const auto clip = tone("coin", 2.0);
    // Forty is well beyond the eight channels SDL_mixer starts with, so more have to be allocated.
    // The clip lasts 2 s so that the first voice is still sounding when they are counted.
    for (int i = 0; i < 40; ++i) out.playOneShot(3, clip, 0.1f);
    EXPECT_EQ(out.activeVoices(), 40);
    EXPECT_FALSE(out.isPlaying(3));
    out.stop(3);
    EXPECT_EQ(out.activeVoices(), 0);
}

TEST_F(MixerSoundOutputTest, PauseHoldsAClipThatStartedBeforeOrDuringThePause) {
    MixerSoundOutput out;
    ASSERT_TRUE(out.isOpen());
    const auto clip = tone("short", 0.1);
    out.play(1, clip, false);
    out.setPaused(true);
    out.play(2, clip, false);  // starts paused
    out.playOneShot(3, clip);  // dropped while paused
    EXPECT_TRUE(out.paused());
    // Counts the two sources' own clips; the one-shot requested during the pause adds nothing.
    EXPECT_EQ(out.activeVoices(), 2);
    // Four times the clip's length: a clip that still advanced would have ended by now.
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(out.isPlaying(1));
    EXPECT_TRUE(out.isPlaying(2));
    out.setPaused(false);
    EXPECT_TRUE(endsWithin(out, 1, 3000ms));
    EXPECT_TRUE(endsWithin(out, 2, 3000ms));
}

TEST_F(MixerSoundOutputTest, MuteSilencesEveryVoiceAndRestoresItsVolume) {
    MixerSoundOutput out;
    ASSERT_TRUE(out.isOpen());
    const auto clip = tone("music", 1.0);
    out.play(1, clip, true, 0.5f);
    out.setMuted(true);
    // Unlike a pause, muting doesn't drop a new one-shot; it starts at volume 0 and gets its level
    // when the mute is lifted.
    out.playOneShot(2, clip, 1.0f);
    EXPECT_TRUE(out.isPlaying(1)) << "muted sounds keep running";
    // Channels 0 and 1 are the first two voices started.
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    // A volume of -1 makes Mix_Volume report the channel's level without changing it.
    EXPECT_EQ(Mix_Volume(1, -1), 0);
    // The levels come back from each voice's own volume: of SDL's maximum of 128, that is 64 for
    // source 1 and 128 for the one-shot, before headroom is applied.
    out.setMuted(false);
    // Each voice keeps the mix's headroom (the output's limiter gives the level back).
    EXPECT_EQ(Mix_Volume(0, -1), int(std::lround(MIX_MAX_VOLUME * 0.5f * Limiter::kVoiceHeadroom)));
    EXPECT_EQ(Mix_Volume(1, -1), int(std::lround(MIX_MAX_VOLUME * Limiter::kVoiceHeadroom)));
}

TEST_F(MixerSoundOutputTest, KeepsAClipAliveAfterTheCallerDropsIt) {
    MixerSoundOutput out;
    ASSERT_TRUE(out.isOpen());
    // A converted clip and one played from its own samples.
    AudioClipPtr clips[] = {tone("dropped", 0.5), stereo16("dropped16", 0.5)};
    for (SoundSourceId source : {1u, 2u}) {
        // A reference, so the reset below releases the array's own pointer and not a copy of it.
        AudioClipPtr& clip = clips[source - 1];
        out.preload(clip);
        out.play(source, clip, true);
        clip.reset();  // the mixer thread goes on reading the samples (the sanitiser would object)
    }
    // Gives the mixer thread time to read samples after the caller has let go of them.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(out.isPlaying(1));
    EXPECT_TRUE(out.isPlaying(2));
}

TEST_F(MixerSoundOutputTest, AStereo16BitClipPlaysWithoutACopy) {
    MixerSoundOutput out;
    ASSERT_TRUE(out.isOpen());
    const auto own = stereo16("music", 1.0);
    out.play(1, own, true);
    EXPECT_TRUE(out.isPlaying(1));
    EXPECT_EQ(out.convertedBytes(), 0u);
    // Mono or float clips are converted to the device's stereo 16 bits.
    const auto mono = tone("coin", 0.5);
    out.playOneShot(2, mono);
    // 22050 frames of two 2-byte samples make 88200 bytes; the music played earlier added nothing
    // to the total.
    EXPECT_EQ(out.convertedBytes(), mono->frameCount() * 2 * sizeof(std::int16_t));
}

TEST_F(MixerSoundOutputTest, AStreamedClipPlaysInBlocksWithoutBeingMadeWhole) {
    MixerSoundOutput out;
    ASSERT_TRUE(out.isOpen());
    const auto stereoTone = [](const char* name, double seconds) {
        const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
        struct Sine final : ClipStream {
            // The read position is kept between blocks, so each read carries on where the last one
            // stopped.
            std::size_t frame = 0, frames = 0;
            void read(std::span<std::int16_t> pcm) override {
                // The span counts samples, hence the step of two for one frame. The position
                // wraps, so this stream fills each block and doesn't signal an end; a clip played
                // once has to stop by the frame count given to the clip.
                for (std::size_t i = 0; i < pcm.size(); i += 2, frame = (frame + 1) % frames)
                    pcm[i] = pcm[i + 1] = static_cast<std::int16_t>(
                        6000.0 * std::sin(0.05 * static_cast<double>(frame)));
            }
        };
        // The lambda holds the frame count by value because it is called after this function has
        // returned.
        return AudioClip::streamed(name, 2, frames, [frames] {
            auto sine = std::make_unique<Sine>();
            sine->frames = frames;
            return sine;
        });
    };
    AudioClipPtr looped = stereoTone("music", 0.3), once = stereoTone("cue", 0.3);
    out.play(1, looped, true);
    out.play(2, once, false);
    looped.reset();  // the channel keeps its stream (the sanitiser would object otherwise)
    // The limit is twice the clip's length, so the stream must have passed its end and begun
    // again.
    EXPECT_FALSE(endsWithin(out, 1, 600ms)) << "a looped stream ended";
    EXPECT_TRUE(endsWithin(out, 2, 2000ms)) << "a stream played once never ended";
    // Playing to the end must not have built the whole sample buffer as a side effect.
    EXPECT_FALSE(once->isMade());
    EXPECT_EQ(out.convertedBytes(), 0u);
    out.stop(1);
    EXPECT_FALSE(out.isPlaying(1));
}

TEST_F(MixerSoundOutputTest, ClosesTheDeviceSoALaterOutputCanOpenIt) {
    {
        MixerSoundOutput first;
        ASSERT_TRUE(first.isOpen());
        first.play(1, tone("loop", 0.2), true);  // destroyed while sounding
    }
    // Mix_QuerySpec returns how many times the device has been opened, so 0 shows that it is
    // closed.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    MixerSoundOutput second;
    EXPECT_TRUE(second.isOpen());
}

TEST_F(MixerSoundOutputTest, ASecondOutputAtOnceStaysSilentAndTheFirstWorks) {
    MixerSoundOutput first;
    ASSERT_TRUE(first.isOpen());
    MixerSoundOutput second;
    // The first output holds the device, so this one stays closed; its calls are accepted without
    // effect and must not disturb the first.
    EXPECT_FALSE(second.isOpen());
    second.play(1, tone("x", 0.5), true);
    EXPECT_FALSE(second.isPlaying(1));
    first.play(1, tone("y", 0.5), true);
    EXPECT_TRUE(first.isPlaying(1));
}

TEST_F(MixerSoundOutputTest, WithoutADeviceItDegradesToSilenceAndAcceptsEveryCall) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    MixerSoundOutput out;
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(out.driverName(), "");
    const auto clip = tone("x", 0.1);
    out.preload(clip);
    out.play(1, clip, true);
    out.playOneShot(1, clip);
    out.setPaused(true);
    out.setMuted(true);
    // Pause and mute are remembered even with no device to apply them to.
    EXPECT_TRUE(out.paused());
    EXPECT_TRUE(out.muted());
    out.setPaused(false);
    out.stop(1);
    EXPECT_FALSE(out.isPlaying(1));
    EXPECT_EQ(out.activeVoices(), 0);
}

}  // namespace
}  // namespace engine::test
