/*
 * Parses a script's text into a list of commands, one per line, and checks each argument's form
 * and range so that bad numbers are refused before anything runs. A line loses its comment and
 * outer blanks, is split into a verb and the rest, and goes through a chain of branches, one for
 * each verb, which fill in one command. The first bad line ends the parse with an error that
 * carries its line number. The helpers above the parser read strict numbers, clock readings and
 * comments.
 */
#include "app/script/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/script/Quote.h"
#include "platform/core/Clock.h"

namespace tumbleseat {

namespace {

// Every number of a script has a range, so that no step can run for ever or convert out of
// its type: a day of game time at most for frames and seconds, a pointer within the screen
// (a drag at most one screen), and a clock jump within what the local clock can show.
constexpr double kMaxSeconds = 86'400.0;
// 86400 * 60 = 5184000 frames. The error messages spell out this limit and most others as plain
// text, so a changed constant needs its message changed too.
constexpr double kMaxFrames = kMaxSeconds * 60.0;
constexpr double kMaxDrag = 1.0;
constexpr double kMaxPixels = 65536.0;
// Ticks are 100 ns, so dividing by 10000000 gives whole seconds.
constexpr double kMaxClockJump = double(engine::Clock::kMaxLocalTicks / 10'000'000);
constexpr double kMaxFetchDelay = 3600.0;

// Reads the whole string as one finite number. On false, `out` may already have been overwritten,
// so callers must not use it.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    // Decimal only: stod would also read hexadecimal ("0x10" as 16).
    if (s.find_first_of("xX") != std::string::npos) return false;
    std::size_t used = 0;
    // stod throws both when there is no number at all and when it is out of range for a double.
    try {
        out = std::stod(s, &used);
    } catch (...) {
        return false;
    }
    // The length check refuses trailing text such as "5s"; the finite check refuses "inf" and
    // "nan", which stod accepts.
    return used == s.size() && std::isfinite(out);
}

// `month` must be 1 to 12, as it indexes the table. Century years are leap only when 400 divides
// them: February has 28 days in 1900 and 29 in 2000.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// A local clock reading: whole ticks (100 ns since 0001-01-01), or a date and time.
bool localTime(const std::string& s, std::int64_t& out) {
    // All digits means ticks, so "2024" is 2024 ticks and not a year. Too many digits for 64 bits
    // make from_chars report an error.
    if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos) {
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && ptr == s.data() + s.size() &&
               out <= engine::Clock::kMaxLocalTicks;
    }
    int y, mo, d, h, mi, sec;
    char tail;
    // The final %c matches only if something follows the seconds, making the count 7; exactly 6
    // therefore means no trailing text.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail) != 6)
        return false;
    // The month is tested before daysInMonth is called, which relies on it being in range.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 ||
        sec > 59 || h < 0 || mi < 0 || sec < 0)
        return false;
    out = engine::ticksFromCivil(y, mo, d, h, mi, sec);
    return true;
}

// Strips a comment that is not inside a quoted string.
std::string stripComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A quote after a backslash does not open or close a string. In `print "a#b" # note` the
        // first # is kept and the second starts the comment.
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

}  // namespace

// On failure the result still holds the commands read before the bad line, so a caller has to look
// at the error before running them.
ScriptParseResult parseScript(const std::string& source) {
    ScriptParseResult result;
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(lineNo) + ": " + why;
        return result;
    };
    while (std::getline(in, raw)) {
        // Counted before blank lines are skipped, so the number matches the line in the script's
        // text.
        ++lineNo;
        const std::string line = trim(stripComment(raw));
        if (line.empty()) continue;
        const auto space = line.find_first_of(" \t");
        const std::string verb = line.substr(0, space);
        // `rest` keeps its inner spaces, which paths such as `Main Camera` need; `args` is the
        // same text split at whitespace, for verbs with separate words.
        const std::string rest = space == std::string::npos ? "" : trim(line.substr(space + 1));
        std::istringstream words(rest);
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);

        // A new command for each line, so nothing carries over from the one before. Every branch
        // sets its own kind.
        ScriptCommand c{ScriptCommand::Kind::Frames, lineNo, 0, 0, {}};
        // Demands exactly `n` words and parses at most two of them, into `a` and `b`. It runs
        // first in each condition, so the range tests after it see parsed values.
        auto needNumbers = [&](std::size_t n) {
            if (args.size() != n) return false;
            if (n > 0 && !number(args[0], c.a)) return false;
            if (n > 1 && !number(args[1], c.b)) return false;
            return true;
        };
        auto seconds = [&](const char* what) {
            return fail(std::string(what) + " takes seconds, from 0 to 86400 (a day)");
        };
        if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            if (!needNumbers(1) || c.a < 0 || c.a > kMaxFrames || c.a != std::floor(c.a))
                return fail("frames takes a whole number, from 0 to 5184000 (a day of frames)");
        } else if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (!needNumbers(1) || c.a < 0 || c.a > kMaxSeconds) return seconds("wait");
        } else if (verb == "hold") {
            c.kind = ScriptCommand::Kind::Hold;
            if (!needNumbers(1) || c.a < 0 || c.a > kMaxSeconds) return seconds("hold");
        } else if (verb == "press" || verb == "drag") {
            c.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Drag;
            if (!needNumbers(2)) return fail(verb + " takes two numbers");
            // A press is a point on the screen, while a drag may be negative, hence the separate
            // ranges.
            if (verb == "press" && (c.a < 0 || c.a > 1 || c.b < 0 || c.b > 1))
                return fail("press takes fractions of the screen, 0 to 1");
            if (verb == "drag" && (std::abs(c.a) > kMaxDrag || std::abs(c.b) > kMaxDrag))
                return fail("drag takes fractions of the screen, -1 to 1");
        } else if (verb == "release") {
            c.kind = ScriptCommand::Kind::Release;
            if (!args.empty()) return fail("release takes nothing");
        } else if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            if (rest.empty()) return fail("tap takes an object path");
            c.text = rest;
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
            if (rest != "back" && rest != "confirm" && rest != "sound")
                return fail("unknown key '" + printable(rest) + "' (known: back, confirm, sound)");
            c.text = rest;
        } else if (verb == "seed") {
            c.kind = ScriptCommand::Kind::Seed;
            // Any earlier command, another seed included, makes the list non-empty and is refused
            // here.
            if (!result.commands.empty()) return fail("seed goes on the script's first command");
            const bool withClock = args.size() == 3 && args[1] == "clock";
            if ((args.size() != 1 && !withClock) ||
                args[0].find_first_not_of("0123456789") != std::string::npos)
                return fail(
                    "seed takes a whole number from 0 to 18446744073709551615, and "
                    "optionally clock TICKS");
            // Parsed as an integer, not through number(), because a double cannot hold every
            // 64-bit seed exactly. A value past the maximum fails with an error code.
            const auto [ptr, ec] =
                std::from_chars(args[0].data(), args[0].data() + args[0].size(), c.seed);
            if (ec != std::errc() || ptr != args[0].data() + args[0].size())
                return fail("seed takes a whole number from 0 to 18446744073709551615");
            if (withClock) {
                if (!localTime(args[2], c.ticks)) return fail("seed's clock takes ticks");
                // Marks that a clock was given, since a tick count of 0 is itself a valid reading.
                c.text = "clock";
            }
        } else if (verb == "screen") {
            c.kind = ScriptCommand::Kind::Screen;
            if (!needNumbers(2) || c.a < 1 || c.a > 16384 || c.b < 1 || c.b > 16384 ||
                c.a != std::floor(c.a) || c.b != std::floor(c.b))
                return fail("screen takes WIDTH HEIGHT in pixels, each 1 to 16384");
        } else if (verb == "input") {
            c.kind = ScriptCommand::Kind::Input;
            const std::string what = args.empty() ? "" : args[0];
            double id = 0;
            auto pixel = [&](const std::string& w, double& out) {
                return number(w, out) && std::abs(out) <= kMaxPixels;
            };
            // Nothing to do in the body: the condition has already read the id, and the position
            // stays 0.
            if (what == "cancel" && args.size() == 2 && number(args[1], id)) {
            } else if (what == "key" && args.size() == 2 &&
                       (args[1] == "back" || args[1] == "confirm" || args[1] == "sound")) {
                c.text = "key " + args[1];
                result.commands.push_back(c);
                // Skips the shared ending below, which would replace "key back" with just "key".
                continue;
            } else if ((what == "down" || what == "move" || what == "up") && args.size() == 4 &&
                       pixel(args[1], c.a) && pixel(args[2], c.b) && number(args[3], id)) {
            } else {
                return fail(
                    "input takes down|move|up X Y ID (pixels within 65536), cancel ID or key NAME");
            }
            // Checked before the conversion to int, so the cast cannot overflow or drop a
            // fraction.
            if (id != std::floor(id) || std::abs(id) > 1'000'000)
                return fail("input's pointer ids are whole numbers within 1000000");
            c.text = what;
            c.id = int(id);
        } else if (verb == "step") {
            c.kind = ScriptCommand::Kind::Step;
            // The count may be left out: `step 0.02` is one frame of 0.02 s.
            double count = 1;
            if ((args.size() != 1 && args.size() != 2) || !number(args[0], c.a) || c.a < 0 ||
                c.a > 1 || (args.size() == 2 && !number(args[1], count)) || count < 1 ||
                count > kMaxFrames || count != std::floor(count))
                return fail("step takes a frame's seconds (0 to 1) and a count (1 to 5184000)");
            c.id = int(count);
        } else if (verb == "print" || verb == "expect") {
            c.kind = verb == "print" ? ScriptCommand::Kind::Print : ScriptCommand::Kind::Expect;
            if (rest.empty()) return fail(verb + " takes an expression");
            c.text = rest;
        } else if (verb == "until") {
            c.kind = ScriptCommand::Kind::Until;
            // Searches from the end, so an expression may itself contain " timeout ". The 9 used
            // below is the length of this separator with both spaces.
            const auto at = rest.rfind(" timeout ");
            if (at == std::string::npos) return fail("until takes EXPR timeout S");
            c.text = trim(rest.substr(0, at));
            if (c.text.empty() || !number(trim(rest.substr(at + 9)), c.a) || c.a < 0)
                return fail("until takes EXPR timeout S");
            if (c.a > kMaxSeconds) return seconds("until's timeout");
        } else if (verb == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            if (rest.empty()) return fail("screenshot takes a file name");
            c.text = rest;
        } else if (verb == "clock") {
            c.kind = ScriptCommand::Kind::Clock;
            // With no word or several, `arg` is empty and falls through to the last branch's
            // error.
            const std::string arg = args.size() == 1 ? args[0] : "";
            const char sign = arg.empty() ? 0 : arg[0];
            if (arg == "freeze") {
                c.text = arg;
            } else if (sign == '+' || sign == '-') {
                // The magnitude goes in `a` and the sign in `text`: `-30` gives 30 and "-". A
                // second minus, as in `+-5`, is refused as negative.
                if (!number(arg.substr(1), c.a) || c.a < 0)
                    return fail("clock takes +SECONDS, -SECONDS, =TIME or freeze");
                if (c.a > kMaxClockJump)
                    return fail("clock moves at most " +
                                std::to_string(std::int64_t(kMaxClockJump)) +
                                " seconds (the local clock's range)");
                c.text = std::string(1, sign);
            } else if (sign == '=') {
                if (!localTime(arg.substr(1), c.ticks))
                    return fail("clock = takes ticks (0 to " +
                                std::to_string(engine::Clock::kMaxLocalTicks) +
                                ") or a date and time YYYY-MM-DDTHH:MM:SS");
                c.text.assign(1, '=');
            } else {
                return fail("clock takes +SECONDS, -SECONDS, =TIME or freeze");
            }
        } else if (verb == "timescale") {
            c.kind = ScriptCommand::Kind::TimeScale;
            if (!needNumbers(1) || c.a < 0 || c.a > 100)
                return fail("timescale takes a number from 0 (paused) to 100");
        } else if (verb == "list") {
            c.kind = ScriptCommand::Kind::List;
            if (rest.empty()) return fail("list takes an object path");
            c.text = rest;
        } else if (verb == "ads") {
            c.kind = ScriptCommand::Kind::Ads;
            if (args.size() == 2 && args[0] == "fetch-delay") {
                // The delay goes in `b`, not `a`, so code that runs this command must read it from
                // there.
                if (!number(args[1], c.b) || c.b < 0 || c.b > kMaxFetchDelay)
                    return fail(
                        "ads fetch-delay takes seconds, from 0 to 3600 (as --ads-fetch-delay)");
                c.text = args[0];
            } else if (args.size() == 1 &&
                       (args[0] == "normal" || args[0] == "none" || args[0] == "failing")) {
                c.text = args[0];
            } else {
                return fail("ads takes normal, none, failing or fetch-delay SECONDS");
            }
        } else {
            return fail("unknown command '" + printable(verb) + "'");
        }
        // Reached only by lines that passed every check; `input key` adds its command itself.
        result.commands.push_back(c);
    }
    return result;
}

}  // namespace tumbleseat
