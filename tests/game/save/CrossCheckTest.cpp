// Checks the codec against .NET's own BinaryFormatter (mono): files we write must read back in
// .NET with every field intact, and files .NET writes must decode here with every field intact.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "SaveTestData.h"
#include "game/save/PlayerRecordCodec.h"
#include "game/save/PlayerRecordLayout.h"

#ifndef TS_CROSSCHECK_SOURCE
#error "TS_CROSSCHECK_SOURCE must name crosscheck.cs"
#endif

namespace tumbleseat::test {
namespace {

namespace fs = std::filesystem;
using tumbleseat::PlayerRecord;

// Tries the PATH folders in order and returns the first one holding an executable of that name, or
// nothing when PATH is unset. An empty PATH entry stands for the current directory, by shell
// convention.
std::optional<fs::path> findOnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        fs::path candidate = fs::path(dir.empty() ? "." : dir) / tool;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// Single quotes make the shell take the path as one word, spaces and all; the path itself must
// hold no single quote.
std::string quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Runs a shell command, returning its exit code and stdout+stderr.
std::pair<int, std::string> run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
    int status = ::pclose(pipe);
    // A command ended by a signal has no exit code and is reported as -1, so callers that compare
    // with 0 see a failure.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// "name=value" lines in the C# helper's format, one per member.
std::string valueLines(const PlayerRecord& r) {
    std::ostringstream out;
    for (const auto& m : tumbleseat::kPlayerRecordMembers) {
        out << m.storedName << "=";
        std::visit(
            [&](auto ptr) {
                const auto& v = r.*ptr;
                using T = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out << (v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, float>) {
                    char buf[64];
                    // Nine significant digits are enough to bring any 32-bit float back to the
                    // same bits when the text is parsed again.
                    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
                    out << buf;
                } else if constexpr (std::is_arithmetic_v<T>) {
                    out << v;
                } else {
                    // A null string needs a text of its own, or it would look the same as an empty
                    // one; the read test expects this same marker back from the helper.
                    out << (v ? *v : std::string("<null>"));
                }
            },
            m.field);
        out << "\n";
    }
    return out.str();
}

// Splits each line at its first '=', so a value may itself contain '='. Lines without one are
// dropped, and a repeated name keeps its last value.
std::map<std::string, std::string> parseLines(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

// Compiles the C# helper into a new temporary folder for each test, then runs it under mono to
// read or write files there. gtest skips the test body when SetUp fails or skips, but still calls
// TearDown.
class CrossCheck : public ::testing::Test {
protected:
    void SetUp() override {
        auto mcs = findOnPath("mcs");
        auto mono = findOnPath("mono");
        if (!mcs || !mono) {
            const char* ci = std::getenv("CI");
            // On a developer's machine missing tools only skip the test. With CI set to "true"
            // they fail it, so the cross-check cannot silently drop out there. FAIL returns from
            // SetUp, so the skip below is not reached.
            if (ci && std::string(ci) == "true")
                FAIL() << "mcs and mono are required in CI (packages mono-mcs, mono-runtime)";
            GTEST_SKIP() << "mcs or mono not installed";
        }
        mono_ = *mono;
        std::string templ = (fs::temp_directory_path() / "ts-crosscheck-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the path is copied to dir_ only after
        // the call has succeeded.
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        // The assembly name must match the library name our files carry.
        exe_ = dir_ / "Assembly-CSharp.exe";
        auto [rc, out] =
            run(quote(*mcs) + " -nologo -out:" + quote(exe_) + " " + quote(TS_CROSSCHECK_SOURCE));
        ASSERT_EQ(rc, 0) << "mcs failed:\n" << out;
    }
    void TearDown() override {
        // dir_ is still empty when SetUp stopped before making the folder, and then there is
        // nothing to remove.
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // .NET reads `bytes` and reports each field.
    std::map<std::string, std::string> dotnetRead(const Bytes& bytes) {
        const fs::path file = dir_ / "ours.bin";
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // the helper starts.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        auto [rc, out] = run(quote(mono_) + " " + quote(exe_) + " read " + quote(file));
        // ASSERT_EQ returns without a value and cannot be used in a function that returns one, so
        // a failing helper is recorded here and the test goes on with whatever was printed.
        EXPECT_EQ(rc, 0) << out;
        return parseLines(out);
    }

    // .NET writes a record holding `r`'s values.
    Bytes dotnetWrite(const PlayerRecord& r) {
        const fs::path values = dir_ / "values.txt";
        const fs::path file = dir_ / "theirs.bin";
        std::ofstream(values) << valueLines(r);
        auto [rc, out] =
            run(quote(mono_) + " " + quote(exe_) + " write " + quote(values) + " " + quote(file));
        EXPECT_EQ(rc, 0) << out;
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path mono_, dir_, exe_;
};

// Flips all six flags. Together with the record passed in, each flag is then tested both as true
// and as false.
PlayerRecord invertedFlags(PlayerRecord r) {
    for (bool* b : {&r.recOn, &r.unlockSeen, &r.userWantedAd, &r.soundOn, &r.userSharedGame,
                    &r.understoodKickWarning})
        *b = !*b;
    return r;
}

TEST_F(CrossCheck, DotnetReadsEveryFieldWeWrite) {
    for (const PlayerRecord& r : {distinctRecord(), invertedFlags(distinctRecord())}) {
        auto fields = dotnetRead(tumbleseat::encodePlayerRecord(r));
        // The comparison loop below walks only the expected names; the count catches a field that
        // .NET reports in addition.
        ASSERT_EQ(fields.size(), 22u);
        auto expected = parseLines(valueLines(r));
        for (const auto& [name, value] : expected) {
            if (name == "O857463") {
                // The same float may be printed differently by the two runtimes, so coins are
                // compared as parsed numbers and the other fields as text.
                EXPECT_EQ(std::strtof(fields[name].c_str(), nullptr), r.storedCoins);
            } else {
                EXPECT_EQ(fields[name], value) << name;
            }
        }
        EXPECT_EQ(fields["savedPromotedGame"], "<null>");
    }
}

TEST_F(CrossCheck, WeDecodeEveryFieldDotnetWrites) {
    PlayerRecord withString = invertedFlags(distinctRecord());
    // The second record takes the path of a real string, which distinctRecord leaves null.
    withString.savedPromotedGame = "promo";
    for (const PlayerRecord& r : {distinctRecord(), withString}) {
        Bytes theirs = dotnetWrite(r);
        auto decoded = tumbleseat::decodePlayerRecord(theirs);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(*decoded.record, r);
        if (!r.savedPromotedGame) {
            // With a null string, .NET's bytes are exactly ours.
            EXPECT_EQ(theirs, tumbleseat::encodePlayerRecord(r));
        }
    }
}

}  // namespace
}  // namespace tumbleseat::test
