/*
 * Chooses the folder for the game's files, creates it, and hands out paths directly inside it.
 * resolve checks the two names, lets chooseFolder pick a candidate without creating anything, and
 * only then makes the directories. Each step that fails prints its reason to stderr and returns
 * nullopt, so a DataFolder from resolve had an existing directory behind it at that moment.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

#include "platform/storage/Printable.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty variable counts the same as an unset one, so both move on to the next source.
std::optional<fs::path> nonEmpty(const char* value) {
    if (value == nullptr || *value == '\0') return std::nullopt;
    return fs::path(value);
}

std::optional<fs::path> absoluteFrom(const fs::path& p, const char* what) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) {
        std::cerr << "storage: cannot make " << what << " '" << printable(p.string(), 400)
                  << "' absolute: " << ec.message() << "\n";
        return std::nullopt;
    }
    // Folds "." and ".." in the text alone, without following symbolic links: "saves/../data"
    // started from /home/u becomes /home/u/data.
    return abs.lexically_normal();
}

std::optional<fs::path> chooseFolder(const std::optional<fs::path>& explicitFolder,
                                     const DataFolder::Environment& env, std::string_view org,
                                     std::string_view app) {
    // The first source that is set decides. If it cannot be made absolute, the result is nullopt
    // and later sources are not tried.
    if (explicitFolder && !explicitFolder->empty())
        return absoluteFrom(*explicitFolder, "data folder");
    if (auto fromEnv = nonEmpty(env("TUMBLESEAT_DATA_DIR")))
        return absoluteFrom(*fromEnv, "TUMBLESEAT_DATA_DIR");

    fs::path base;
    if (auto xdg = nonEmpty(env("XDG_DATA_HOME")); xdg && xdg->is_absolute()) {
        base = *xdg;
    } else if (auto home = nonEmpty(env("HOME")); home && home->is_absolute()) {
        base = *home / ".local" / "share";
    } else {
        // Falling back to the working directory would scatter saves wherever the game was
        // started from; refuse instead.
        std::cerr << "storage: no absolute XDG_DATA_HOME or HOME; cannot place the data folder\n";
        return std::nullopt;
    }
    // Both names must be plain by now, because joining an absolute path would discard the base.
    // HOME=/home/u with org A and app B gives /home/u/.local/share/A/B.
    return (base / fs::path(std::string(org)) / fs::path(std::string(app))).lexically_normal();
}

}  // namespace

DataFolder::Environment DataFolder::processEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

std::optional<DataFolder> DataFolder::resolve(const std::optional<fs::path>& explicitFolder,
                                              const Environment& env, std::string_view org,
                                              std::string_view app) {
    if (!isPlainName(org) || !isPlainName(app)) {
        std::cerr << "storage: organisation and application names must be plain names\n";
        return std::nullopt;
    }
    auto folder = chooseFolder(explicitFolder, env, org, app);
    if (!folder) return std::nullopt;

    std::error_code ec;
    fs::create_directories(*folder, ec);
    // A creation error short-circuits the test and stays in ec. Otherwise is_directory sets ec
    // anew, and a clear ec here means the path is something other than a directory.
    if (ec || !fs::is_directory(*folder, ec)) {
        std::cerr << "storage: cannot create data folder '" << printable(folder->string(), 400)
                  << "': " << (ec ? ec.message() : std::string("not a directory")) << "\n";
        return std::nullopt;
    }
    return DataFolder(*folder);
}

bool DataFolder::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is explicit because the set contains a NUL. Built from the bare literal, the
    // view would end before it and names with a NUL would pass.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<fs::path> DataFolder::file(std::string_view name) const {
    if (!isPlainName(name)) {
        std::string shown;
        for (char c : name) shown += (c == '\0') ? std::string("\\0") : std::string(1, c);
        std::cerr << "storage: refusing file name '" << shown
                  << "': it must be a plain name inside the data folder\n";
        return std::nullopt;
    }
    return path_ / fs::path(std::string(name));
}

}  // namespace engine
