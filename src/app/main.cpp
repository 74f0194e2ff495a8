// The tumbleseat executable: the game window, the headless runner, the autoplay tool and the
// save-file dump.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "app/autoplay/StackAutoplay.h"
#include "app/demo/DemoScene.h"
#include "app/runtime/HeadlessHost.h"
#include "app/runtime/Runtime.h"
#include "app/script/EventLog.h"
#include "app/script/Script.h"
#include "app/script/ScriptRunner.h"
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

struct Options {
    bool headless = false;
    bool demo = false;
    std::string script;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string logFile;
    std::string autoplay;
    std::string dumpSave;
    std::string windowSize;
    bool fullscreen = false;
    bool mute = false;
    bool stats = false;
    bool exitWhenDone = false;
    int landings = 40;
    std::string quality = "high";
};

int runHeadless(const Options& o) {
    std::FILE* out = stdout;
    if (!o.logFile.empty()) {
        out = std::fopen(o.logFile.c_str(), "w");
        if (!out) {
            std::fprintf(stderr, "cannot write the log '%s'\n", o.logFile.c_str());
            return 2;
        }
    }
    std::string source = o.demo ? tumbleseat::kDemoScript : kDefaultScript;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::fprintf(stderr, "cannot read the script '%s'\n", o.script.c_str());
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        source = ss.str();
    }
    const tumbleseat::ScriptParseResult parsed = tumbleseat::parseScript(source);
    if (parsed.error) {
        std::fprintf(stderr, "script %s\n", parsed.error->c_str());
        return 2;
    }

    tumbleseat::Runtime runtime(o.seed);
    const std::unique_ptr<tumbleseat::SaveFile> save =
        o.demo ? nullptr : tumbleseat::openSaveFile(o.dataDir);
    tumbleseat::EventLog log(out);
    const tumbleseat::SceneAssets assets = tumbleseat::makeSceneAssets();
    if (o.demo) {
        runtime.load(tumbleseat::buildDemoScene);
        tumbleseat::watchDemo(log);
    } else {
        tumbleseat::loadGame(runtime, assets, save.get());
        tumbleseat::watchGame(log);
    }
    tumbleseat::HeadlessHost host(runtime,
                                  o.demo ? tumbleseat::isDemoPlayArea : tumbleseat::isPlayArea);
    tumbleseat::ScriptRunner runner(host, log);
    const int code = runner.run(parsed.commands);
    // The run ends as an application does: the game keeps its progress.
    runtime.world().notifyApplicationQuit();
    log.write("end", {{"exitCode", code}});
    if (out != stdout) std::fclose(out);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tumbleseat: hold to swing the chair, let go to throw it."};
    Options o;
    app.add_flag("--headless", o.headless,
                 "Run without a window, fed by a script, printing an event log");
    app.add_flag("--demo", o.demo, "Run the engine's demo scene instead of the game");
    app.add_option("--script", o.script, "Automation script (one command a line)");
    app.add_option("--seed", o.seed, "Seed of the game's chance");
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the save file (default: the per-user data folder)");
    app.add_option("--log", o.logFile, "Write the event log here instead of standard output");
    app.add_option("--autoplay", o.autoplay, "Play a mode as a perfect player would (stack)")
        ->check(CLI::IsMember({"stack"}));
    app.add_option("--landings", o.landings, "With --autoplay: how many landings to aim for")
        ->check(CLI::Range(1, 1000));
    app.add_option("--window", o.windowSize, "Window size WIDTHxHEIGHT (default 540x960)");
    app.add_flag("--fullscreen", o.fullscreen, "Start fullscreen");
    app.add_flag("--mute", o.mute,
                 "Start with sound output off (the game's own sound switch stays the game's)");
    app.add_flag("--stats", o.stats, "At exit, print frames drawn and frame times");
    app.add_option("--quality", o.quality, "Look in the window: high, or low for slow machines")
        ->check(CLI::IsMember({"low", "high"}));
    app.add_flag("--exit-when-done", o.exitWhenDone,
                 "With --script in the window: quit when the script ends");
    app.set_version_flag("--version", "tumbleseat 0.1.0");
    app.add_option(
        "--dump-save", o.dumpSave,
        "Print a save file's record as JSON (exit 0), or why it cannot be read (exit 1)");
    CLI11_PARSE(app, argc, argv);
    if (!o.dumpSave.empty()) return tumbleseat::dumpSave(o.dumpSave);
    if (!o.autoplay.empty()) {
        tumbleseat::AutoplayOptions a;
        a.landings = o.landings;
        a.seed = o.seed;
        return tumbleseat::runStackAutoplay(a, stdout) >= o.landings ? 0 : 1;
    }
    if (o.headless) return runHeadless(o);
    tumbleseat::WindowOptions w;
    if (!o.windowSize.empty() &&
        std::sscanf(o.windowSize.c_str(), "%dx%d", &w.width, &w.height) != 2) {
        std::fprintf(stderr, "--window takes WIDTHxHEIGHT, such as 540x960\n");
        return 2;
    }
    w.fullscreen = o.fullscreen;
    w.mute = o.mute;
    w.stats = o.stats;
    w.demo = o.demo;
    w.script = o.script;
    w.exitWhenDone = o.exitWhenDone;
    w.dataDir = o.dataDir;
    w.logFile = o.logFile;
    w.seed = o.seed;
    w.lowQuality = o.quality == "low";
    return tumbleseat::runWindow(w);
}
