// The headless game at work, timed on the wall clock:
// - a scripted stack run (the perfect player's first 40 landings, then three misses and the
//   game over), start-up included, as game seconds per wall second;
// - the idle frame (waiting for the next press, the event log polled) after 1, 2, 40 and 100
//   landings, each in a game of its own, and its ratio to the frame after 1 landing (and after
//   2: the first chair stays a body on the base, every later one is a static part of the
//   stack resting on the one below, a contact the idle frame keeps solving).
// Every figure is the median of alternated rounds: `bench_stack [rounds]` (default 7).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/runtime/HeadlessHost.h"
#include "app/runtime/Runtime.h"
#include "app/script/EventLog.h"
#include "app/script/Script.h"
#include "app/script/ScriptRunner.h"
#include "platform/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;
using tumbleseat::ScriptCommand;

std::vector<int> perfectHolds() {
    std::ifstream in(std::string(STACK_BENCH_DATA) + "/perfect_holds.txt");
    std::vector<int> holds;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') holds.push_back(std::atoi(line.c_str()));
    return holds;
}

std::vector<ScriptCommand> parse(const std::string& source) {
    auto parsed = tumbleseat::parseScript(source);
    if (parsed.error) {
        std::fprintf(stderr, "bench script: %s\n", parsed.error->c_str());
        std::exit(2);
    }
    return parsed.commands;
}

/// The perfect player's first `landings` throws, each waited out until the next press.
std::string landingsScript(const std::vector<int>& holds, int landings) {
    std::ostringstream s;
    s << "frames 1\n";
    for (int i = 0; i < landings; ++i)
        s << "hold " << holds[std::size_t(i)] / 1000.0
          << "\nuntil InputControl.touchAllowed == true timeout 5\n";
    s << "expect main.currentScore == " << landings << "\n";
    return s.str();
}

std::string stackRunScript(const std::vector<int>& holds) {
    std::string s = landingsScript(holds, 40);
    s += "hold 0\nuntil InputControl.touchAllowed == true timeout 5\n";
    s += "hold 0\nuntil InputControl.touchAllowed == true timeout 5\n";
    s += "hold 0\nuntil main.state == 2 timeout 5\nexpect main.bestScore == 40\n";
    return s;
}

/// A game as `tumbleseat --headless` makes one (without a save file), its log thrown away.
struct Session {
    std::FILE* sink = std::tmpfile();
    tumbleseat::EventLog log{sink};
    tumbleseat::Runtime runtime{1};
    tumbleseat::SceneAssets assets = tumbleseat::makeSceneAssets();
    tumbleseat::HeadlessHost host{runtime, tumbleseat::isPlayArea};
    tumbleseat::ScriptRunner runner{host, log};

    Session() {
        tumbleseat::loadGame(runtime, assets);
        // The fields `tumbleseat --headless` watches.
        for (const char* f : {"mode", "state", "currentScore", "attemptsLeft", "coinsQuantity"})
            log.watch(f, std::string("main.") + f);
    }
    ~Session() { std::fclose(sink); }

    void run(const std::vector<ScriptCommand>& script) {
        if (runner.run(script) != 0) {
            std::fprintf(stderr,
                         "the perfect player's run no longer goes as recorded; "
                         "update perfect_holds.txt from the stack autoplay\n");
            std::exit(1);
        }
    }
};

/// Game seconds per wall second of the whole run, start-up (sound synthesis, scene) included.
double stackRunSpeed(const std::vector<ScriptCommand>& script) {
    const auto t0 = Clock::now();
    double gameSeconds;
    {
        Session s;
        s.run(script);
        gameSeconds = s.runtime.world().clock().gameTime();
    }
    return gameSeconds / std::chrono::duration<double>(Clock::now() - t0).count();
}

/// Microseconds of one idle frame, the median of batches of 60.
double idleFrameUs(const std::vector<ScriptCommand>& toLandings) {
    Session s;
    s.run(toLandings);
    const std::vector<ScriptCommand> second = parse("frames 60\n");
    s.run(second);  // the landing's own motion settles first
    std::vector<double> batches;
    for (int i = 0; i < 15; ++i) {
        const auto t0 = Clock::now();
        s.run(second);
        batches.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count() /
                          60.0);
    }
    std::nth_element(batches.begin(), batches.begin() + 7, batches.end());
    return batches[7];
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::vector<int> holds = perfectHolds();
    if (holds.size() < 100) {
        std::fprintf(stderr, "perfect_holds.txt has %zu holds, 100 are needed\n", holds.size());
        return 2;
    }
    const auto run = parse(stackRunScript(holds));
    constexpr int kCounts = 4;
    const int counts[kCounts] = {1, 2, 40, 100};
    std::vector<std::vector<ScriptCommand>> toLandings;
    for (int n : counts) toLandings.push_back(parse(landingsScript(holds, n)));

    std::vector<double> speed, idle[kCounts], ratio40, ratio100, ratio40of2, ratio100of2;
    for (int r = 0; r < rounds; ++r) {
        speed.push_back(stackRunSpeed(run));
        double us[kCounts];
        for (int i = 0; i < kCounts; ++i) idle[i].push_back(us[i] = idleFrameUs(toLandings[i]));
        ratio40.push_back(us[2] / us[0]);
        ratio100.push_back(us[3] / us[0]);
        ratio40of2.push_back(us[2] / us[1]);
        ratio100of2.push_back(us[3] / us[1]);
        std::fprintf(stderr, "round %d: %.0fx, idle %.1f / %.1f / %.1f / %.1f us\n", r + 1,
                     speed.back(), us[0], us[1], us[2], us[3]);
    }
    std::printf("headless stack run (40 landings, then 3 misses): %.0f game s per wall s\n",
                median(speed));
    for (int i = 0; i < kCounts; ++i)
        std::printf("idle frame with %d landed chairs: %.1f us\n", counts[i], median(idle[i]));
    std::printf("idle frame ratio 40 / 1: %.2f, 100 / 1: %.2f\n", median(ratio40),
                median(ratio100));
    std::printf("idle frame ratio 40 / 2: %.2f, 100 / 2: %.2f\n", median(ratio40of2),
                median(ratio100of2));
    std::printf("(medians of %d rounds)\n", rounds);
    return 0;
}
