#include <gtest/gtest.h>

#include <limits>

#include "platform/sound/RecordingSoundOutput.h"

namespace engine::test {
namespace {

using Kind = SoundCall::Kind;

class RecordingSoundOutputTest : public ::testing::Test {
protected:
    // 441 samples are 10 ms of a constant level; these tests tell clips apart by name, so the
    // content is irrelevant.
    static AudioClipPtr clip(const char* name) {
        return AudioClip::fromFloat(name, 1, std::vector<float>(441, 0.1f));
    }
    // Turns the records into text, so that a mismatch shows up as readable lines.
    std::vector<std::string> log() const {
        std::vector<std::string> lines;
        for (const SoundCall& c : out.calls()) lines.push_back(toString(c));
        return lines;
    }

    // GoogleTest builds a new fixture for each test, so every log starts empty.
    RecordingSoundOutput out;
    AudioClipPtr music = clip("music"), coin = clip("coin"), point = clip("point");
};

TEST_F(RecordingSoundOutputTest, RecordsEveryCallInOrderWithTheClipName) {
    out.play(1, music, true, 0.5f);
    out.playOneShot(2, coin);
    out.setPaused(true);
    out.setPaused(false);
    out.setMuted(true);
    out.stop(1);
    const std::vector<std::string> expected = {"play 1 music loop 0.50",
                                               "oneshot 2 coin 1.00",
                                               "paused on",
                                               "paused off",
                                               "muted on",
                                               "stop 1"};
    EXPECT_EQ(log(), expected);
    // Compares one record field by field, including the on flag, which stays false for a play call
    // and which the text doesn't show.
    EXPECT_EQ(out.calls()[0], (SoundCall{.kind = Kind::Play,
                                         .source = 1,
                                         .clip = "music",
                                         .loop = true,
                                         .volume = 0.5f,
                                         .on = false}));
    out.clear();
    EXPECT_TRUE(out.calls().empty());
}

TEST_F(RecordingSoundOutputTest, LoopsPlayUntilStoppedAndOtherClipsAreOverAtOnce) {
    out.play(1, music, true);
    out.play(2, music, true);
    out.play(3, coin, false);   // no time passes: a one-off clip is already over
    out.playOneShot(4, point);  // one-shots are not the source's own clip
    EXPECT_TRUE(out.isPlaying(1));
    EXPECT_EQ(out.playingClip(1), "music");
    EXPECT_FALSE(out.isPlaying(3));
    EXPECT_FALSE(out.isPlaying(4));

    out.play(1, point, true);  // replaces the source's clip
    EXPECT_EQ(out.playingClip(1), "point");
    out.play(2, coin, false);  // replaced by a one-off clip: the loop is gone
    EXPECT_FALSE(out.isPlaying(2));
    out.stop(1);
    out.stop(7);  // never played: harmless
    EXPECT_FALSE(out.isPlaying(1));
    EXPECT_EQ(out.playingClip(1), "");
    // Five plays, one one-shot and two stops: the stop of a source that had nothing playing is
    // recorded too.
    EXPECT_EQ(out.calls().size(), 8u);
}

TEST_F(RecordingSoundOutputTest, PauseAndMuteAreStateButDoNotStopSources) {
    out.play(1, music, true);
    out.setPaused(true);
    out.setMuted(true);
    EXPECT_TRUE(out.paused());
    EXPECT_TRUE(out.muted());
    // A loop counts as playing while paused and muted; only a stop or another clip ends it.
    EXPECT_TRUE(out.isPlaying(1));
    out.setPaused(false);
    out.setMuted(false);
    EXPECT_FALSE(out.paused());
    EXPECT_FALSE(out.muted());
}

TEST_F(RecordingSoundOutputTest, RejectsMisuseWithoutRecordingIt) {
    out.play(1, nullptr, true);
    out.playOneShot(1, nullptr);
    // A volume that is not a number drops the whole call, whereas one that is merely out of range
    // is clamped and recorded, as shown below.
    out.play(1, music, false, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(out.calls().empty());
    EXPECT_FALSE(out.isPlaying(1));

    out.play(1, music, false, 4.0f);
    out.playOneShot(1, coin, -1.0f);
    // 4.0 is clamped to 1.00 and -1.0 to 0.00.
    EXPECT_EQ(log(), (std::vector<std::string>{"play 1 music 1.00", "oneshot 1 coin 0.00"}));
}

}  // namespace
}  // namespace engine::test
