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

namespace {

// What `tumbleseat --headless` plays when no script is given: one stack run told as a story.
constexpr const char* kDefaultScript = R"(# a short stack run
print main.state
hold 0.45
wait 2.6
print main.currentScore
hold 0.45
wait 2.6
hold 0.45
wait 2.6
hold 0.45
wait 2.6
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
    int landings = 40;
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
    tumbleseat::EventLog log(out);
    const tumbleseat::SceneAssets assets = tumbleseat::makeSceneAssets();
    if (o.demo) {
        runtime.load(tumbleseat::buildDemoScene);
        tumbleseat::watchDemo(log);
    } else {
        tumbleseat::loadGame(runtime, assets);
        tumbleseat::watchGame(log);
    }
    tumbleseat::HeadlessHost host(runtime, o.demo ? tumbleseat::isDemoPlayArea : tumbleseat::isPlayArea);
    tumbleseat::ScriptRunner runner(host, log);
    const int code = runner.run(parsed.commands);
    log.write("end", {{"exitCode", code}});
    if (out != stdout) std::fclose(out);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tumbleseat: hold to swing the chair, let go to throw it."};
    Options o;
    app.add_flag("--headless", o.headless, "Run without a window, fed by a script, printing an event log");
    app.add_flag("--demo", o.demo, "Run the engine's demo scene instead of the game");
    app.add_option("--script", o.script, "Automation script (one command a line)");
    app.add_option("--seed", o.seed, "Seed of the game's chance");
    app.add_option("--data-dir", o.dataDir, "Folder of the save file (default: the per-user data folder)");
    app.add_option("--log", o.logFile, "Write the event log here instead of standard output");
    app.add_option("--autoplay", o.autoplay, "Play a mode as a perfect player would (stack)")
        ->check(CLI::IsMember({"stack"}));
    app.add_option("--landings", o.landings, "With --autoplay: how many landings to aim for")->check(CLI::Range(1, 1000));
    CLI11_PARSE(app, argc, argv);
    if (!o.autoplay.empty()) {
        tumbleseat::AutoplayOptions a;
        a.landings = o.landings;
        a.seed = o.seed;
        return tumbleseat::runStackAutoplay(a, stdout) >= o.landings ? 0 : 1;
    }
    return runHeadless(o);
}
