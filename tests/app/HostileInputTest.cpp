// The executable against bad input: options, scripts and files a careless or hostile caller
// gives it. Every usage error exits 2 with a message, every failed step exits 1, nothing hangs,
// nothing raw reaches the terminal, and nothing writes over the save file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/save/PlayerRecordCodec.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;  // -1: killed after the time limit (a hang)
    std::string out, err;
};

class HostileInput : public ::testing::Test {
protected:
    // Runs the executable with exactly these arguments (no shell), its output in files; kills
    // it after `limitSeconds`.
    Outcome run(const std::vector<std::string>& args, std::vector<std::string> env = {},
                double limitSeconds = 60) {
        const fs::path out = dir.path() / "stdout.txt", err = dir.path() / "stderr.txt";
        // A window that should not open fails fast; `env` (set after) may still ask for one.
        env.insert(env.begin(), {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"});
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(o, 1);
            ::dup2(e, 2);
            for (const auto& v : env) ::putenv(const_cast<char*>(v.c_str()));
            std::vector<char*> argv{const_cast<char*>(TUMBLESEAT_EXE)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(TUMBLESEAT_EXE, argv.data());
            ::_exit(127);
        }
        Outcome result;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                result.out = read(out);
                result.err = read(err);
                return result;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        result.out = read(out);
        result.err = read(err);
        return result;
    }
    fs::path writeScript(const std::string& text) {
        const fs::path script = dir.path() / "script.txt";
        std::ofstream(script, std::ios::binary) << text;
        return script;
    }
    Outcome runScript(const std::string& text, std::vector<std::string> more = {}) {
        const fs::path script = writeScript(text);
        std::vector<std::string> args{"--headless", "--script", script.string(), "--data-dir",
                                      data().string()};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path data() const { return dir.path() / "data"; }
    // A save file with some progress in it; its bytes.
    std::string seedSave() {
        fs::create_directories(data());
        PlayerRecord r;
        r.bestScore = 50;
        r.storedCoins = 250.0f;
        const auto bytes = encodePlayerRecord(r);
        std::ofstream(data() / "o", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return read(data() / "o");
    }

    TempFolder dir{"ts-hostile"};
};

// ------------------------------------------------------------------ options

// Every usage error exits 2 with a message. One case a command line; FOLDER stands for the
// test's own folder.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
};

class UsageError : public HostileInput, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageError, ExitsTwoWithAMessage) {
    fs::create_directories(dir.path() / "a-folder");
    std::vector<std::string> args = GetParam().args;
    std::string shown;
    for (auto& a : args) {
        if (a.rfind("FOLDER", 0) == 0) a = dir.path().string() + a.substr(6);
        shown += "[" + a + "] ";
    }
    const Outcome r = run(args);
    EXPECT_EQ(r.code, 2) << shown << r.err;
    EXPECT_FALSE(r.err.empty()) << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Options, UsageError,
    ::testing::Values(
        UsageCase{"UnknownOption", {"--no-such-option"}},
        UsageCase{"NoLandings", {"--landings", "0", "--autoplay", "stack"}},
        UsageCase{"UnknownMode", {"--autoplay", "juggle"}},
        UsageCase{"SeedTooLong", {"--seed", "12345678901234567890123"}},
        UsageCase{"SeedNegative", {"--seed", "-1"}},
        UsageCase{"SeedNotANumber", {"--seed", "12abc"}},
        UsageCase{"DumpSaveOfNothing", {"--dump-save", ""}},
        UsageCase{"EmptyScript", {"--headless", "--script", ""}},
        UsageCase{"EmptyLog", {"--headless", "--log", ""}},
        UsageCase{"EmptyDataDir", {"--headless", "--data-dir", ""}},
        UsageCase{"ScriptIsAFolder", {"--headless", "--script", "FOLDER/a-folder"}},
        UsageCase{"ScriptMissing", {"--headless", "--script", "FOLDER/missing.txt"}},
        UsageCase{"WindowOfNoSize", {"--window", "0x0"}},
        UsageCase{"WindowSizeWithJunk", {"--window", "540x960junk"}},
        UsageCase{"HeadlessWindowOfNoSize", {"--headless", "--window", "0x0"}},
        UsageCase{"FetchDelayNotANumber", {"--headless", "--ads-fetch-delay", "nan"}},
        // Options that only go with another, or never with another, are refused rather than
        // ignored or half run.
        UsageCase{"LandingsWithoutAutoplay", {"--headless", "--landings", "5"}},
        UsageCase{"ExitWhenDoneWithoutScript", {"--headless", "--exit-when-done"}},
        UsageCase{"ExitWhenDoneWithAutoplay", {"--autoplay", "stack", "--exit-when-done"}},
        UsageCase{"DumpSaveWithChairSheet",
                  {"--dump-save", "FOLDER/o", "--chair-sheet", "FOLDER/c.png"}},
        UsageCase{"AutoplayWithScript", {"--autoplay", "stack", "--script", "FOLDER/script.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileInput, HelpAndVersionExitZero) {
    EXPECT_EQ(run({"--help"}).code, 0);
    EXPECT_EQ(run({"--version"}).code, 0);
}

// A log that cannot be written is an error, not a silent loss.
TEST_F(HostileInput, ALogThatCannotBeWrittenFailsTheRun) {
    const Outcome r = runScript("frames 2\n", {"--log", "/dev/full"});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("cannot write the log"), std::string::npos) << r.err;
}

// ------------------------------------------------------------------ the save file

TEST_F(HostileInput, ALogOverTheSaveFileIsRefusedAndTheProgressKept) {
    const std::string before = seedSave();
    for (const std::string& target : {(data() / "o").string(), (data() / "." / "o").string(),
                                      (data() / "o.unreadable-1").string()}) {
        for (const bool demo : {false, true}) {
            std::vector<std::string> more{"--log", target};
            if (demo) more.push_back("--demo");
            const Outcome r = runScript("frames 2\n", more);
            EXPECT_EQ(r.code, 2) << target << r.err;
            EXPECT_NE(r.err.find("save file"), std::string::npos) << r.err;
        }
    }
    EXPECT_EQ(read(data() / "o"), before);
    EXPECT_FALSE(fs::exists(data() / "o.unreadable-1"));
}

// A FIFO where a file is expected is refused by its type: nothing waits for a writer.
TEST_F(HostileInput, AFifoIsRefusedWithoutWaiting) {
    const fs::path fifo = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Outcome dump = run({"--dump-save", fifo.string()}, {}, 20);
    EXPECT_EQ(dump.code, 1) << dump.err;
    EXPECT_NE(dump.err.find("not a regular file"), std::string::npos) << dump.err;
    EXPECT_EQ(run({"--headless", "--script", fifo.string()}, {}, 20).code, 2);

    // As the save file: the game plays, holds its saves back, says so once, keeps the FIFO.
    fs::create_directories(data());
    ASSERT_EQ(::mkfifo((data() / "o").c_str(), 0600), 0);
    const Outcome game = runScript("frames 2\n", {"--log", (dir.path() / "log.jsonl").string()});
    EXPECT_EQ(game.code, 0) << game.err;
    const std::string log = read(dir.path() / "log.jsonl");
    EXPECT_NE(log.find("\"event\":\"savesHeldBack\""), std::string::npos) << log;
    EXPECT_EQ(log.find("savesHeldBack"), log.rfind("savesHeldBack")) << "told once";
    EXPECT_TRUE(fs::is_fifo(data() / "o"));
}

// ------------------------------------------------------------------ the leaderboards

// A folder where the leaderboards belong: the runs end as ever, the folder stays, and the
// reports kept back are told once, on stderr and in the log, however many runs end.
TEST_F(HostileInput, LeaderboardReportsThatCannotBeWrittenAreToldOnce) {
    fs::create_directories(data() / "leaderboards.db");
    std::string runs;
    for (int i = 0; i < 2; ++i)
        runs +=
            "hold 0\nuntil InputControl.touchAllowed == true timeout 5\n"
            "hold 0\nuntil InputControl.touchAllowed == true timeout 5\n"
            "hold 0\nuntil main.state == 2 timeout 5\ntap Canvas/GameOverScreen/Retry\n";
    const Outcome game = runScript(runs, {"--log", (dir.path() / "log.jsonl").string()});
    EXPECT_EQ(game.code, 0) << game.err;
    const std::string log = read(dir.path() / "log.jsonl");
    for (const char* event : {"\"event\":\"leaderboardOpen\"", "\"event\":\"leaderboardReport\""}) {
        EXPECT_NE(log.find(event), std::string::npos) << event << "\n" << log;
        EXPECT_EQ(log.find(event), log.rfind(event)) << "told once: " << event;
    }
    EXPECT_EQ(game.err.find("not written"), game.err.rfind("not written")) << game.err;
    EXPECT_NE(game.err.find("not written"), std::string::npos) << game.err;
    EXPECT_TRUE(fs::is_directory(data() / "leaderboards.db"));
}

// ------------------------------------------------------------------ scripts

// Out of range, a number would hang the run, convert out of its type, or move the pointer off
// any screen: the line is a script error naming it.
TEST_F(HostileInput, NumbersOutsideTheirRangeAreScriptErrors) {
    for (const char* line :
         {"frames 1e12", "hold 1e12", "frames 1e300", "wait 1e300", "wait 86401", "clock +1e300",
          "clock +1e12", "drag 1e300 1e300", "drag 1.5 0", "until main.state == 9 timeout 1e12",
          "ads fetch-delay 3601", "clock =2026-02-31T00:00:00", "clock =2025-02-29T12:00:00",
          "frames 0x10"}) {
        const Outcome r = runScript(std::string("frames 1\n") + line + "\n");
        EXPECT_EQ(r.code, 2) << line << "\n" << r.err;
        EXPECT_NE(r.err.find("line 2"), std::string::npos) << line << "\n" << r.err;
    }
}

// The ends of the ranges are fine, including a clock moved to the end of the calendar, where
// the free-coins countdown still works.
TEST_F(HostileInput, NumbersAtTheEndsOfTheirRangesRun) {
    const Outcome r = runScript(
        "frames 0\nwait 0\ndrag -1 1\ndrag 1 -1\nads fetch-delay 3600\n"
        "clock =2024-02-29T12:00:00\nclock =1-01-01T00:00:00\nclock +315537897599\nframes 3\n"
        "clock +1\n"
        "frames 3\nexpect Canvas/MainMenu/2/0/Time.text == \"00:00:00\"\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

// Echoed script text is made printable: no escape sequence reaches the terminal, a NUL does
// not cut the message, and a huge line is cut. One case a script, each its own run.
struct EchoCase {
    const char* name;
    std::string script;
    const char* shown;  // what the message must hold of the line
};

class EchoedScriptText : public HostileInput, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(EchoedScriptText, IsPrintable) {
    const Outcome r = runScript(GetParam().script);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err.substr(0, 400);
    EXPECT_LT(r.err.size(), 2000u);
    EXPECT_NE(r.err.find(GetParam().shown), std::string::npos) << r.err.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, EchoedScriptText,
    ::testing::Values(EchoCase{"Escape", "\x1b[31mjump\x1b[0m\n", "\\x1b[31mjump"},
                      EchoCase{"Nul", std::string("ju\0mp after\n", 12), "ju\\x00mp"},
                      EchoCase{"HugeLine", std::string(10 * 1024 * 1024, 'x') + "\n",
                               "10485760 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes that are not UTF-8, printed or compared, do not break the log.
TEST_F(HostileInput, TextThatIsNotUtf8KeepsTheLogJson) {
    const fs::path log = dir.path() / "log.jsonl";
    const Outcome printed = runScript("print \"\xff\xfe\"\n", {"--log", log.string()});
    EXPECT_EQ(printed.code, 0) << printed.err;
    EXPECT_NE(read(log).find(R"("value":"\\xff\\xfe")"), std::string::npos) << read(log);
    const Outcome bytes =
        runScript("expect Canvas/MainMenu.name == \"\xff\xfe\x1b\"\n", {"--log", log.string()});
    EXPECT_EQ(bytes.code, 1) << bytes.err;
    EXPECT_EQ(bytes.err.find('\x1b'), std::string::npos);
    std::istringstream lines(read(log));
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

// Expressions that would run the evaluator out of stack or time are script errors naming
// their line: a long text to match, deep brackets, a sum of very many terms.
TEST_F(HostileInput, ExpressionsBeyondTheirBoundsAreScriptErrors) {
    std::string sum = "1";
    for (int i = 1; i < 100'000; ++i) sum += " + 1";
    for (const std::string& line :
         {"expect \"" + std::string(20'000, 'a') + "\" matches \"(a|b)*c\"",
          "print " + std::string(50'000, '(') + "1" + std::string(50'000, ')'), "print " + sum}) {
        const Outcome r = run({"--headless", "--data-dir", data().string(), "--script",
                               writeScript("frames 1\n" + line + "\n").string()},
                              {}, 30);
        EXPECT_EQ(r.code, 2) << line.substr(0, 60) << "\n" << r.err.substr(0, 400);
        EXPECT_NE(r.err.find("script line 2"), std::string::npos) << r.err.substr(0, 400);
    }
}

// ------------------------------------------------------------------ outputs

// No output the game writes on request replaces anything the data folder holds for the player:
// the save file, the leaderboards with their journals and moved-aside copies, the shares. One
// case an output option.
class OutputOption : public HostileInput, public ::testing::WithParamInterface<const char*> {};

TEST_P(OutputOption, NeverReplacesThePlayersData) {
    const std::string save = seedSave();
    fs::create_directories(data() / "Shared");
    const std::vector<fs::path> kept = {
        data() / "leaderboards.db",           data() / "leaderboards.db-journal",
        data() / "leaderboards.db-wal",       data() / "leaderboards.db.unreadable-1",
        data() / "Shared" / "Tumbleseat.png", data() / "Shared" / "Tumbleseat.txt"};
    for (const auto& p : kept) std::ofstream(p) << "the player's " << p.filename().string();
    fs::create_hard_link(data() / "leaderboards.db", dir.path() / "alias");
    std::vector<fs::path> targets = kept;
    targets.push_back(data() / "Shared" / "new.png");
    targets.push_back(dir.path() / "alias");
    targets.push_back(data() / "o");
    for (const fs::path& target : targets) {
        const Outcome r = runScript("frames 1\n", {GetParam(), target.string()});
        EXPECT_EQ(r.code, 2) << target << "\n" << r.err;
        EXPECT_NE(r.err.find("refusing"), std::string::npos) << r.err;
    }
    for (const auto& p : kept) EXPECT_EQ(read(p), "the player's " + p.filename().string()) << p;
    EXPECT_FALSE(fs::exists(data() / "Shared" / "new.png"));
    EXPECT_EQ(read(data() / "o"), save);
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputOption,
                         ::testing::Values("--log", "--record", "--chair-sheet"),
                         [](const auto& info) {
                             std::string name = std::string(info.param).substr(2);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The chair sheet knows the default data folder too.
TEST_F(HostileInput, TheChairSheetNeverReplacesTheSaveInTheDefaultDataFolder) {
    const std::string save = seedSave();
    const fs::path home = dir.path() / "home";
    const fs::path defaultSave = home / ".local" / "share" / "Tumbleseat" / "Tumbleseat" / "o";
    fs::create_directories(defaultSave.parent_path());
    fs::copy_file(data() / "o", defaultSave);
    const Outcome sheet = run({"--chair-sheet", defaultSave.string()},
                              {"HOME=" + home.string(), "XDG_DATA_HOME=", "TUMBLESEAT_DATA_DIR="});
    EXPECT_EQ(sheet.code, 2) << sheet.err;
    EXPECT_EQ(read(defaultSave), save);
}

// An output into a FIFO that nobody reads is refused at once instead of waiting for ever; with
// a reader it works.
TEST_F(HostileInput, OutputsIntoAFifoWithNoReaderAreRefused) {
    const fs::path fifo = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const char* option : {"--log", "--record"}) {
        const Outcome r = runScript("frames 1\n", {option, fifo.string()});
        EXPECT_EQ(r.code, 2) << option << r.err;
        EXPECT_NE(r.err.find("no reader"), std::string::npos) << r.err;
    }

    // A reader holds the FIFO open from before the run to its end, reading as the log comes.
    const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(readEnd, 0);
    std::string heard;
    std::thread reader([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        char buf[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            const ssize_t n = ::read(readEnd, buf, sizeof buf);
            if (n > 0) heard.append(buf, std::size_t(n));
            if (n == 0 && !heard.empty()) break;  // the writer is done
            if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const Outcome withReader = runScript("frames 1\n", {"--log", fifo.string()});
    reader.join();
    ::close(readEnd);
    EXPECT_EQ(withReader.code, 0) << withReader.err;
    EXPECT_NE(heard.find("\"event\":\"end\""), std::string::npos) << heard;
}

// A chair sheet whose picture cannot be written fails (1), says why and is not "drawn": into a
// FIFO nobody reads or a folder that is not there, both found before the drawing (the run has
// no GL driver to draw with), or onto a full device. One case a target, each its own run;
// FOLDER stands for the test's own folder.
struct SheetCase {
    const char* name;
    const char* target;
    const char* said;
    bool beforeDrawing;
};

class UnwritableChairSheet : public HostileInput,
                             public ::testing::WithParamInterface<SheetCase> {};

TEST_P(UnwritableChairSheet, Fails) {
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    std::string target = GetParam().target;
    if (target.rfind("FOLDER", 0) == 0) target = dir.path().string() + target.substr(6);
    // Mesa keeps some of its allocations until the process is gone: the leak checker's report
    // would end the run with 1 and lose the buffered "drawn" whatever the sheet did.
    std::vector<std::string> env{"ASAN_OPTIONS=detect_leaks=0"};
    if (GetParam().beforeDrawing)
        env.push_back("LIBGL_DRIVERS_PATH=" + (dir.path() / "no-drivers").string());
    const Outcome sheet = run({"--chair-sheet", target}, env, 60);
    EXPECT_EQ(sheet.code, 1) << sheet.err;
    EXPECT_NE(sheet.err.find(GetParam().said), std::string::npos) << sheet.err;
    EXPECT_EQ(sheet.out.find("drawn"), std::string::npos) << sheet.out;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, UnwritableChairSheet,
    ::testing::Values(SheetCase{"FifoWithNoReader", "FOLDER/pipe", "no reader", true},
                      SheetCase{"MissingFolder", "FOLDER/no-such-folder/chairs.png",
                                "create temporary for", true},
                      SheetCase{"FullDevice", "/dev/full", "No space left on device", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Messages that repeat a path or an argument quote it: no control byte reaches the terminal.
TEST_F(HostileInput, MessagesQuoteWhatTheyRepeat) {
    const fs::path file = dir.path() / "a\x1b[31mfile";
    std::ofstream(file) << "not a folder";
    const std::vector<std::vector<std::string>> cases = {
        {"--quality", "\x1b[31mred"},
        {"--headless", "\x1b[31mred"},
        {"--headless", "--data-dir", (file / "data").string(), "--script",
         writeScript("frames 1\n").string()},
    };
    for (const auto& args : cases) {
        const Outcome r = run(args);
        EXPECT_NE(r.err.find("\\x1b[31m"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    }
}

// ------------------------------------------------------------------ the window

// A windowed script that takes one screenshot into `target`, under the leak checker. The picture
// is never looked at, so a small window shows the same as the game's own size.
class WindowedScreenshot : public HostileInput {
protected:
    Outcome shoot(const std::string& target) {
        const fs::path script = dir.path() / "shot.txt";
        std::ofstream(script) << "frames 3\nscreenshot " << target << "\nframes 1\n";
        return run({"--window", "135x240", "--script", script.string(), "--exit-when-done",
                    "--data-dir", data().string(), "--log", (dir.path() / "log.jsonl").string()},
                   {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=1"}, 120);
    }
};

// A screenshot that is written leaves the window run clean under the leak checker, the
// system's D-Bus and GL libraries apart.
TEST_F(WindowedScreenshot, OneThatIsWrittenLeavesTheRunClean) {
    seedSave();
    const Outcome good = shoot((dir.path() / "shot.png").string());
    ASSERT_EQ(good.code, 0) << good.err;
    EXPECT_EQ(good.err.find("LeakSanitizer"), std::string::npos) << good.err;
    EXPECT_TRUE(fs::exists(dir.path() / "shot.png"));
}

// One that cannot be written fails the script (1) with the reason.
TEST_F(WindowedScreenshot, OneThatCannotBeWrittenFailsTheScript) {
    seedSave();
    const Outcome missing = shoot((dir.path() / "no-such-folder" / "shot.png").string());
    EXPECT_EQ(missing.code, 1) << missing.err;
    EXPECT_NE(missing.err.find("screenshot"), std::string::npos) << missing.err;
}

// One that would write over the save file is refused the same way, and the run still saves at
// its end, as always, into the save file and not over it with a picture.
TEST_F(WindowedScreenshot, OneOverTheSaveFileFailsTheScriptAndKeepsTheSave) {
    seedSave();
    const Outcome over = shoot((data() / "o").string());
    EXPECT_EQ(over.code, 1) << over.err;
    EXPECT_NE(over.err.find("save file"), std::string::npos) << over.err;
    const auto stored = decodePlayerRecord(engine::test::readBytes(data() / "o"));
    ASSERT_TRUE(stored.ok()) << stored.error;
    EXPECT_EQ(stored.record->bestScore, 50);
    EXPECT_EQ(over.err.find("LeakSanitizer"), std::string::npos) << over.err;
}

// So is one over the leaderboards.
TEST_F(WindowedScreenshot, OneOverTheLeaderboardsFailsTheScriptAndKeepsThem) {
    seedSave();
    std::ofstream(data() / "leaderboards.db") << "scores";
    const Outcome board = shoot((data() / "leaderboards.db").string());
    EXPECT_EQ(board.code, 1) << board.err;
    EXPECT_NE(board.err.find("leaderboards"), std::string::npos) << board.err;
    EXPECT_EQ(read(data() / "leaderboards.db"), "scores");
}

}  // namespace
}  // namespace tumbleseat::test
