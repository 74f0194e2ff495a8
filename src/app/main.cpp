// The tumbleseat executable: the game window, the headless runner, the autoplay tool and the
// save-file dump.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/ChairSheet.h"
#include "app/GameSession.h"
#include "app/PlayerFiles.h"
#include "app/autoplay/BottleAutoplay.h"
#include "app/autoplay/BounceAutoplay.h"
#include "app/autoplay/KickAutoplay.h"
#include "app/autoplay/StackAutoplay.h"
#include "app/autoplay/StairsAutoplay.h"
#include "app/demo/DemoScene.h"
#include "app/runtime/HeadlessHost.h"
#include "app/script/Quote.h"
#include "app/window/WindowApp.h"

namespace {

// What `tumbleseat --headless` plays when no script is given: one stack run told as a story.
constexpr const char* kDefaultScript =
    R"(# two landings, three misses, game over, and back to the menu
print main.state
frames 1
hold 0.66
until InputControl.touchAllowed == true timeout 5
hold 0.72
until InputControl.touchAllowed == true timeout 5
print main.currentScore
hold 0
until InputControl.touchAllowed == true timeout 5
hold 0
until InputControl.touchAllowed == true timeout 5
hold 0
until main.state == 2 timeout 5
print Canvas/GameOverScreen/Card/Best.text
tap Canvas/GameOverScreen/Retry
print main.state
)";

// What the command line fills in. The values here are the defaults, and an empty string stands for
// an option that was not given.
struct Options {
    bool headless = false;
    bool demo = false;
    std::string script;
    std::string record;
    // Kept as text so that parseSeed alone decides what counts as a seed.
    std::string seed = "1";
    std::string dataDir;
    std::string logFile;
    std::string autoplay;
    std::string dumpSave;
    std::string chairSheet;
    std::string windowSize;
    bool fullscreen = false;
    bool mute = false;
    bool stats = false;
    bool exitWhenDone = false;
    int landings = 40;
    bool everyChair = false;
    // The local advertising provider.
    std::string ads = "normal";
    double adsFetchDelay = 3.0;
    std::string quality = "high";
};

// Every usage error of the program exits 2 after one line that says what is wrong.
int usageError(const std::string& message) {
    std::fprintf(stderr, "tumbleseat: %s\nRun with --help for the options.\n", message.c_str());
    return 2;
}

// A seed is a whole number that fits 64 bits, in decimal; nothing else, not even a sign.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so the end pointer must be checked as
    // well as the error: "12x" yields 12 but stops at the x and is refused. 18446744073709551616
    // is one too many for 64 bits and comes back as out of range.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// WIDTHxHEIGHT, each from 1 to 16384 pixels.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first x. In "540x960x2" the second part is "960x2", which does not parse to
    // its end, so the whole text is refused.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto part = [&](std::string_view digits, int& out) {
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        // The range test also turns away negative numbers, which from_chars accepts for an int.
        return !digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size() &&
               out >= 1 && out <= 16384;
    };
    const std::string_view all(text);
    // The width may already be written when the height turns out bad, so the caller must not use
    // either after a false.
    return part(all.substr(0, x), width) && part(all.substr(x + 1), height);
}

// Runs a session without a window and returns the exit code. A failure in prepare returns at once,
// before the assets are made; from start onward each way out goes through finish, which is handed
// the code so far.
int runHeadless(const tumbleseat::SessionOptions& options) {
    tumbleseat::GameSession session(options);
    if (int code = session.prepare()) return code;
    const tumbleseat::SceneAssets assets = tumbleseat::makeSceneAssets();
    if (int code = session.start(assets)) return session.finish(code);
    tumbleseat::HeadlessHost host(session.runtime(), session.playArea());
    // Set before the script runs, so that the recording has its first frame too.
    host.setRecorder(session.recorder());
    return session.finish(session.runScript(host));
}

}  // namespace

// Declares the options, parses them, checks what CLI11 cannot, then does exactly one kind of run.
// The first that applies wins, in this order: save dump, chair sheet, autoplay, headless, window.
// With both --autoplay and --headless, for example, autoplay runs.
int main(int argc, char** argv) {
    CLI::App app{"Tumbleseat: hold to swing the chair, let go to throw it."};
    app.footer(
        "Keys in the window: hold the mouse button, a finger or space to swing, let go to throw;\n"
        "Escape is the back key (twice quits); Enter or space retries from the game-over screen;\n"
        "M switches the sound. A game controller: A, X or Y is the finger, B or Back the back\n"
        "key, Start retries.");
    Options o;
    app.add_flag("--headless", o.headless,
                 "Run without a window, fed by a script, printing an event log");
    app.add_flag("--demo", o.demo, "Run the engine's demo scene instead of the game");
    // The option pointers are kept because the checks after parsing ask whether an option was
    // given, which its value alone cannot tell.
    CLI::Option* script =
        app.add_option("--script", o.script, "Automation script (one command a line)");
    CLI::Option* record = app.add_option(
        "--record", o.record,
        "Write the run's input as a script that replays it exactly with --headless --script");
    app.add_option("--seed", o.seed, "Seed of the game's chance (0 to 18446744073709551615)");
    CLI::Option* dataDir = app.add_option(
        "--data-dir", o.dataDir, "Folder of the save file (default: the per-user data folder)");
    CLI::Option* log =
        app.add_option("--log", o.logFile, "Write the event log here instead of standard output");
    CLI::Option* autoplay =
        app.add_option(
               "--autoplay", o.autoplay,
               "Play a mode as a perfect player would (stack, stairs, bounce, bottle, kick)")
            ->check(CLI::IsMember({"stack", "stairs", "bounce", "bottle", "kick"}))
            ->excludes(script);
    // needs looks at what was typed, so the default of 40 does not demand --autoplay, but a typed
    // --landings does.
    app.add_option("--landings", o.landings, "With --autoplay: how many landings to aim for")
        ->check(CLI::Range(1, 1000))
        ->needs(autoplay);
    app.add_flag(
        "--every-chair", o.everyChair,
        "With --autoplay kick: first survey every chair model's landings at the first stage");
    CLI::Option* window =
        app.add_option("--window", o.windowSize, "Window size WIDTHxHEIGHT (default 540x960)");
    app.add_flag("--fullscreen", o.fullscreen, "Start fullscreen");
    app.add_flag("--mute", o.mute,
                 "Start with sound output off (the game's own sound switch stays the game's)");
    app.add_flag("--stats", o.stats,
                 "At exit, print frames drawn, frame times and each render pass's GPU time");
    app.add_option("--quality", o.quality, "Look in the window: high, or low for slow machines")
        ->check(CLI::IsMember({"low", "high"}));
    CLI::Option* exitWhenDone =
        app.add_flag("--exit-when-done", o.exitWhenDone,
                     "With --script in the window: quit when the script ends");
    app.add_option("--ads", o.ads,
                   "Adverts of the local provider: normal, none (never available), failing "
                   "(showing fails)")
        ->check(CLI::IsMember({"normal", "none", "failing"}));
    // Each check returns an empty text to accept the value, or the message to show. Both must
    // pass.
    app.add_option("--ads-fetch-delay", o.adsFetchDelay,
                   "Seconds from asking for an advert to its being available (default 3)")
        ->check(CLI::Range(0.0, 3600.0))
        ->check(CLI::Validator(
            [](std::string& text) {
                // Range lets NaN through: no comparison with it is false.
                return std::isnan(std::strtod(text.c_str(), nullptr)) ? "not a number" : "";
            },
            "", "finite"));
    app.set_version_flag("--version", "tumbleseat 0.1.0");
    CLI::Option* dump = app.add_option(
        "--dump-save", o.dumpSave,
        "Print a save file's record as JSON (exit 0), or why it cannot be read (exit 1)");
    CLI::Option* sheet = app.add_option(
        "--chair-sheet", o.chairSheet,
        "Render every chair of the catalogue side by side into a PNG (offscreen, no window)");
    // The runs that show no window, and what only they or only the window take.
    for (CLI::Option* windowless : {app.get_option("--headless"), autoplay, dump, sheet})
        exitWhenDone->excludes(windowless);
    // Each of these two is a whole run of its own, so asking for both is an error rather than a
    // silent choice.
    dump->excludes(sheet);
    // Help and version requests arrive as exceptions derived from ParseError. They must be caught
    // before it, or asking for help would be reported as a usage error with exit code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // CLI11's own codes (100 and up) would set these apart from every other usage error.
        // The message may repeat what was typed: it is quoted as every other echo.
        return usageError(tumbleseat::printable(e.what(), 2 * tumbleseat::kEchoLimit));
    }
    // CLI11 takes an explicit empty value such as --log "" as given. Further on it would look just
    // like an option left out, so it is refused here.
    for (const CLI::Option* path : {script, record, dataDir, log, dump, sheet})
        if (path->count() > 0 && path->as<std::string>().empty())
            return usageError(path->get_name() + " needs a path, not an empty one");
    const std::optional<std::uint64_t> seed = parseSeed(o.seed);
    if (!seed)
        return usageError("--seed takes a whole number from 0 to 18446744073709551615, not '" +
                          tumbleseat::printable(o.seed) + "'");

    // Checked by hand because it depends on the value of --autoplay, not only on its presence.
    if (o.everyChair && o.autoplay != "kick")
        return usageError("--every-chair goes with --autoplay kick");
    // The window size is checked whatever runs, so a headless run refuses it as the window does.
    tumbleseat::WindowOptions w;
    // Without --window the sizes that WindowOptions starts with stay in place.
    if (window->count() > 0 && !parseWindowSize(o.windowSize, w.width, w.height))
        return usageError("--window takes WIDTHxHEIGHT, each 1 to 16384, such as 540x960");

    if (dump->count() > 0) return tumbleseat::dumpSave(o.dumpSave);
    if (sheet->count() > 0) {
        // Asks whether the sheet may be written to this path before anything is rendered; a
        // refusal returns before renderChairSheet is reached. When no save file can be opened,
        // this question is skipped.
        if (const auto save = tumbleseat::openSaveFile(o.dataDir))
            if (auto why = tumbleseat::PlayerFiles(*save).refuse(o.chairSheet))
                return usageError("refusing the chair sheet '" +
                                  tumbleseat::printable(o.chairSheet) + "': " + *why);
        return tumbleseat::renderChairSheet(o.chairSheet);
    }
    // Autoplay exits 0 when the run reaches its target and 1 when it falls short, so a calling
    // script can test it.
    if (!o.autoplay.empty()) {
        tumbleseat::AutoplayOptions a;
        a.landings = o.landings;
        a.seed = *seed;
        if (o.autoplay == "bottle")
            return tumbleseat::runBottleAutoplay(a, stdout) >= o.landings ? 0 : 1;
        // Kick is measured against a fixed 5 instead of --landings, and takes its own options.
        if (o.autoplay == "kick")
            return tumbleseat::runKickAutoplay({.seed = *seed, .everyChair = o.everyChair},
                                               stdout) >= 5
                       ? 0
                       : 1;
        // Bottle and kick have returned by now and IsMember let only five names through, so the
        // last case can only be stack.
        auto run = o.autoplay == "stairs"   ? tumbleseat::runStairsAutoplay
                   : o.autoplay == "bounce" ? tumbleseat::runBounceAutoplay
                                            : tumbleseat::runStackAutoplay;
        return run(a, stdout) >= o.landings ? 0 : 1;
    }
    // Shared by the headless and window runs, so both treat the seed, files and adverts alike.
    tumbleseat::SessionOptions session;
    session.demo = o.demo;
    session.scriptPath = o.script;
    session.seed = *seed;
    session.dataDir = o.dataDir;
    session.logPath = o.logFile;
    session.ads = o.ads;
    session.adsFetchDelay = o.adsFetchDelay;
    session.recordPath = o.record;
    if (o.headless) {
        // Set only for headless runs, and matched to the scene: each script names objects that
        // exist in its own scene.
        session.defaultScript = o.demo ? tumbleseat::kDemoScript : kDefaultScript;
        return runHeadless(session);
    }
    w.fullscreen = o.fullscreen;
    w.mute = o.mute;
    w.stats = o.stats;
    w.exitWhenDone = o.exitWhenDone;
    // Copied once every session field is filled in; a field set on session after this line would
    // not reach the window.
    w.session = session;
    // IsMember allows only low and high, so anything but low means high.
    w.lowQuality = o.quality == "low";
    return tumbleseat::runWindow(w);
}
