#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The persistent per-user folder where the game keeps its files. Resolution order:
///   1. an explicit folder (the app's `--data-dir`), made absolute against the working
///      directory at resolve time so a later chdir cannot move it;
///   2. the environment variable `TUMBLESEAT_DATA_DIR` (same treatment);
///   3. `$XDG_DATA_HOME/<org>/<app>/`, or `$HOME/.local/share/<org>/<app>/` when XDG_DATA_HOME
///      is unset, empty or relative (relative values are invalid for XDG) — the folder
///      SDL_GetPrefPath(org, app) gives on Linux.
/// The folder is created (with parents) by `resolve`. A value object: copy it freely; it owns
/// no handle, only the absolute path.
class DataFolder {
public:
    /// Looks up an environment variable; returns null when unset. Tests pass a fake.
    using Environment = std::function<const char*(const char*)>;

    /// The process environment (std::getenv).
    static Environment processEnvironment();

    /// Resolves and creates the folder. On failure (no HOME, folder cannot be created, path
    /// exists but is not a folder) writes a message to stderr and returns nullopt.
    static std::optional<DataFolder> resolve(
        const std::optional<std::filesystem::path>& explicitFolder, const Environment& env,
        std::string_view org = "Tumbleseat", std::string_view app = "Tumbleseat");

    /// Absolute path of the folder.
    const std::filesystem::path& path() const { return path_; }

    /// The path of file `name` directly inside the folder. `name` must be a plain file name:
    /// not empty, not "." or "..", and free of '/', '\\' and NUL, so that it can never point
    /// outside the folder. Returns nullopt (after a message on stderr) for any other name.
    std::optional<std::filesystem::path> file(std::string_view name) const;

    /// True when `name` is acceptable to `file`.
    static bool isPlainName(std::string_view name);

private:
    explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace engine
