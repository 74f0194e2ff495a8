// The manual page and `tumbleseat --help` tell the same options, so neither drifts when an
// option is added.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace tumbleseat::test {
namespace {

// Returns what the executable prints on standard output, read in chunks until end of stream. If
// popen fails the result is empty, which the caller's count of options turns into a failure.
std::string helpText() {
    std::string out;
    std::FILE* p = ::popen(("'" + std::string(TUMBLESEAT_EXE) + "' --help").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
    return out;
}

TEST(Manual, ListsEveryOptionAndKeyOfTheHelp) {
    const std::string help = helpText();
    std::ifstream in(MANUAL_PAGE);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string manual = ss.str();
    ASSERT_FALSE(manual.empty()) << MANUAL_PAGE;

    std::set<std::string> options;
    // A match ends at the first character that is not a lower-case letter or a hyphen, so an
    // argument after a space or '=' is left out. The set merges repeats.
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    // Without this floor, an empty help text would leave the loop below nothing to check.
    ASSERT_GT(options.size(), 15u) << help;
    for (const std::string& o : options) {
        // troff writes each '-' as '\-'.
        std::string escaped;
        // For example, --data-dir is looked up as \-\-data\-dir.
        for (char c : o) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manual.find(escaped), std::string::npos) << o << " is not in the manual page";
    }
    for (const char* key : {"Escape", "Enter", "Space", "Start"}) {
        EXPECT_NE(manual.find(key), std::string::npos) << key;
        // The help is searched for "space" in lower case. Making one side a std::string compares
        // the text, not two pointers.
        EXPECT_NE(help.find(key == std::string("Space") ? "space" : key), std::string::npos)
            << key << " is not in --help";
    }
}

}  // namespace
}  // namespace tumbleseat::test
