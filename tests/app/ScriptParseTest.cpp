// The automation script's parser: what each command takes, and a malformed line named by its
// number.
#include <gtest/gtest.h>

#include "app/script/Script.h"

namespace tumbleseat::test {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptParse, ReadsEveryCommandWithItsArguments) {
    const ScriptParseResult r = parseScript(
        "# a comment line\n"
        "\n"
        "frames 3\n"
        "wait 0.5   # a trailing comment\n"
        "until main.state == 2 timeout 4.5\n"
        "press 0.25 0.75\n"
        "drag -0.1 0.2\n"
        "release\n"
        "hold 0.64\n"
        "tap Canvas/GameOverScreen/2\n"
        "key back\n"
        "print main.currentScore\n"
        "expect Canvas/ExitPrompt/0.text == \"Exit? #1\"\n"
        "screenshot menu.png\n"
        "clock +10800\n"
        "ads failing\n"
        "ads fetch-delay 0.5\n"
        "clock -30\n"
        "clock =0001-01-02T00:00:01\n"
        "clock freeze\n"
        "timescale 0.25\n"
        "list Canvas/Main Menu\n");
    // The message is evaluated only when the assertion fails, so the error is read only when there
    // is one.
    ASSERT_FALSE(r.error) << *r.error;
    // Numbers land in a and b and the remaining words in text; what a command does not use stays 0
    // or empty. The condition of until goes to text and its timeout, 4.5, to a. A clock shift
    // keeps its sign in text and its size in a, so "clock -30" gives 30 and "-". The seconds of
    // fetch-delay go to b, with a left at 0. A '#' inside quotes is kept, as in "Exit? #1", while
    // the one after wait 0.5 starts a comment.
    const struct {
        Kind kind;
        int line;
        double a, b;
        const char* text;
    } expected[] = {
        {Kind::Frames, 3, 3, 0, ""},
        {Kind::Wait, 4, 0.5, 0, ""},
        {Kind::Until, 5, 4.5, 0, "main.state == 2"},
        {Kind::Press, 6, 0.25, 0.75, ""},
        {Kind::Drag, 7, -0.1, 0.2, ""},
        {Kind::Release, 8, 0, 0, ""},
        {Kind::Hold, 9, 0.64, 0, ""},
        {Kind::Tap, 10, 0, 0, "Canvas/GameOverScreen/2"},
        {Kind::Key, 11, 0, 0, "back"},
        {Kind::Print, 12, 0, 0, "main.currentScore"},
        {Kind::Expect, 13, 0, 0, "Canvas/ExitPrompt/0.text == \"Exit? #1\""},
        {Kind::Screenshot, 14, 0, 0, "menu.png"},
        {Kind::Clock, 15, 10800, 0, "+"},
        {Kind::Ads, 16, 0, 0, "failing"},
        {Kind::Ads, 17, 0, 0.5, "fetch-delay"},
        {Kind::Clock, 18, 30, 0, "-"},
        {Kind::Clock, 19, 0, 0, "="},
        {Kind::Clock, 20, 0, 0, "freeze"},
        {Kind::TimeScale, 21, 0.25, 0, ""},
        {Kind::List, 22, 0, 0, "Canvas/Main Menu"},
    };
    ASSERT_EQ(r.commands.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ScriptCommand& c = r.commands[i];
        const auto& e = expected[i];
        EXPECT_EQ(c.kind, e.kind) << "command " << i;
        EXPECT_EQ(c.line, e.line) << "command " << i;
        EXPECT_DOUBLE_EQ(c.a, e.a) << "line " << e.line;
        EXPECT_DOUBLE_EQ(c.b, e.b) << "line " << e.line;
        EXPECT_EQ(c.text, e.text) << "line " << e.line;
    }
    // A day and a second after the calendar's start, in 100 ns ticks.
    EXPECT_EQ(r.commands[16].ticks, 864'010'000'000);
    // A bare number after '=' is taken as ticks. This is the largest one accepted, as the
    // malformed lines below refuse the next. It has to stay an integer all the way, since doubles
    // of this size are 512 apart and would round it.
    EXPECT_EQ(parseScript("clock =3155378975999999999").commands.at(0).ticks,
              3'155'378'975'999'999'999);
}

// The vector is the last part of the line and the property is the word after the last dot before
// it, so the target may itself hold dots, slashes, brackets and spaces.
// "InputControl.chair.position" splits into "InputControl.chair" and "position". For the
// velocities the ".body" step belongs to neither part: it is dropped from the target, and the
// property is plain "velocity" or "angularVelocity". Spaces within the vector are optional, and a
// trailing comment is cut off.
TEST(ScriptParse, SetFindsItsTargetPropertyAndVectorFromTheEnd) {
    const struct {
        const char* line;
        const char* target;
        const char* property;
        engine::Vec3 value;
    } cases[] = {
        {"set InputControl.chair.position (0, 1.5, -2)",
         "InputControl.chair",
         "position",
         {0, 1.5f, -2}},
        {"set Main Camera.rotation (5, 70, 0)", "Main Camera", "rotation", {5, 70, 0}},
        {"set ChairsGroup/Stack/ChairTemplate[1].body.velocity (0,-3,0)",
         "ChairsGroup/Stack/ChairTemplate[1]",
         "velocity",
         {0, -3, 0}},
        {"set InputControl.chair.body.angularVelocity (-5.6, 0, 0)  # spin",
         "InputControl.chair",
         "angularVelocity",
         {-5.6f, 0, 0}},
    };
    for (const auto& c : cases) {
        const ScriptParseResult r = parseScript(c.line);
        ASSERT_FALSE(r.error) << c.line << ": " << *r.error;
        // at(0) throws if nothing was parsed, so a missing command fails the test instead of
        // reading past the end.
        const ScriptCommand& cmd = r.commands.at(0);
        EXPECT_EQ(cmd.kind, Kind::Set) << c.line;
        EXPECT_EQ(cmd.target, c.target) << c.line;
        EXPECT_EQ(cmd.text, c.property) << c.line;
        EXPECT_EQ(cmd.vector, c.value) << c.line;
    }
}

// An unquoted state runs to the end of the line, inner spaces included. Quotes are needed for what
// would otherwise be lost: an empty state, outer spaces or a '#'. They are not part of the state
// themselves. Bytes outside ASCII pass through unchanged when they are valid UTF-8, here a
// two-byte and a four-byte character.
TEST(ScriptParse, AdsEventTakesAnyStateAndSignInFailsOrWorks) {
    const ScriptParseResult r = parseScript(
        "ads event available\n"
        "ads event video audio started\n"
        "ads event \"\"\n"
        "ads event \" hide #\"\n"
        "ads event caf\xc3\xa9 \xf0\x9f\x8e\x89\n"
        "signin fails\n"
        "signin works\n");
    ASSERT_FALSE(r.error) << *r.error;
    ASSERT_EQ(r.commands.size(), 7u);
    const char* states[] = {"available", "video audio started", "", " hide #",
                            "caf\xc3\xa9 \xf0\x9f\x8e\x89"};
    // The first five commands are the adverts' events: text holds the subcommand "event" and
    // target the state. The two sign-in commands after them keep their word in text.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.commands[std::size_t(i)].kind, Kind::Ads);
        EXPECT_EQ(r.commands[std::size_t(i)].text, "event");
        EXPECT_EQ(r.commands[std::size_t(i)].target, states[i]);
    }
    EXPECT_EQ(r.commands[5].kind, Kind::SignIn);
    EXPECT_EQ(r.commands[5].text, "fails");
    EXPECT_EQ(r.commands[6].text, "works");
}

// Comments, empty lines and lines of spaces alone are all skipped, and a script made only of them
// is valid, not an error.
TEST(ScriptParse, AnEmptyScriptHasNoCommands) {
    const ScriptParseResult r = parseScript("# nothing\n\n   \n");
    EXPECT_FALSE(r.error);
    EXPECT_TRUE(r.commands.empty());
}

TEST(ScriptParse, AMalformedLineIsNamedByItsNumber) {
    // Each row breaks one rule of its command, and its second string is a fragment of the message,
    // so the rest of the wording can change freely. Where a command can fail in several ways the
    // fragment tells them apart: "press 0.5" lacks a number, while "press 1.5 0.5" has both but
    // one lies outside 0 to 1. In the same way 1e300 is a readable number that exceeds the limit
    // of 1000000 named in the message.
    const struct {
        const char* line;
        const char* says;  // a word the message must contain
    } cases[] = {
        {"frames", "frames"},
        {"frames -1", "frames"},
        {"frames 1.5", "whole"},
        {"frames ten", "frames"},
        {"wait", "wait"},
        {"wait -1", "wait"},
        {"hold", "hold"},
        {"hold soon", "hold"},
        {"press 0.5", "press"},
        {"press 1.5 0.5", "fractions"},
        {"drag 0.1", "drag"},
        {"release now", "release"},
        {"tap", "tap"},
        {"key home", "home"},
        {"print", "print"},
        {"expect", "expect"},
        {"until main.state == 2", "timeout"},
        {"until main.state == 2 timeout", "timeout"},
        {"until timeout 3", "until"},
        {"until main.state == 2 timeout -1", "timeout"},
        {"screenshot", "screenshot"},
        {"clock 10", "clock"},
        {"clock +x", "clock"},
        {"clock -x", "clock"},
        {"clock =", "ticks"},
        {"clock =3155378976000000000", "ticks"},  // one past the calendar's end
        {"clock =2026-13-01T00:00:00", "YYYY"},
        {"clock =2026-12-24T00:00:00Z", "YYYY"},
        {"clock stop", "freeze"},
        {"timescale", "timescale"},
        {"timescale -1", "timescale"},
        {"timescale 101", "timescale"},
        {"list", "list"},
        {"seed 5", "first"},  // after the header's frames 1
        {"screen 0 960", "screen"},
        {"screen 540", "screen"},
        {"input down 1 2", "input"},
        {"input down 1 1e9 0", "input"},
        {"input down 1 2 0.5", "whole"},
        {"input key home", "input"},
        {"step 0 0", "step"},
        {"step 2", "step"},
        {"ads", "ads"},
        {"ads sometimes", "ads"},
        {"ads fetch-delay", "ads"},
        {"ads fetch-delay -1", "fetch-delay"},
        {"ads event", "ads event takes a state"},
        {"ads event caf\xe9", "UTF-8"},
        {"ads event \xc0\xaf", "UTF-8"},      // an over-long '/'
        {"ads event \xed\xa0\x80", "UTF-8"},  // a surrogate
        {"ads event a\x1b[2Jb", "control"},
        {"set", "set takes"},
        {"set InputControl.chair.position", "set takes"},
        {"set InputControl.chair (0, 1, 0)", "set takes"},
        {"set InputControl.chair.scale (1, 1, 1)", "set takes"},
        {"set .position (0, 1, 0)", "set takes"},
        {"set InputControl.chair.position (0, 1)", "set takes"},
        {"set InputControl.chair.position (0, 1, x)", "set takes"},
        {"set InputControl.chair.body.velocity (0, 1e300, 0)", "1000000"},
        {"signin", "signin"},
        {"signin sometimes", "fails or works"},
        {"jump 3", "unknown command 'jump'"},
    };
    for (const auto& c : cases) {
        // The line under test is always the third, between valid ones, so the parser has to count
        // the comment above it and report the bad line rather than the last one read. The frames 1
        // before it is also what makes "seed 5" come too late.
        const ScriptParseResult r =
            parseScript("# header\nframes 1\n" + std::string(c.line) + "\nframes 2\n");
        // The checks below dereference the error, so an accepted line ends the test here and the
        // rows after it are not tried.
        ASSERT_TRUE(r.error) << "'" << c.line << "' was accepted";
        // rfind with position 0 can match only at the start, so the message must begin with the
        // line number, not merely contain it.
        EXPECT_EQ(r.error->rfind("line 3: ", 0), 0u) << *r.error;
        EXPECT_NE(r.error->find(c.says), std::string::npos) << *r.error;
    }
}

}  // namespace
}  // namespace tumbleseat::test
