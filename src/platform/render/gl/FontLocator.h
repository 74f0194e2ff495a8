#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Reads an environment variable; returns null when unset. Injected so tests can fake it.
using EnvLookup = std::function<const char*(const char*)>;

/// The folders fonts are installed in, user folders first so a user's copy wins:
/// $XDG_DATA_HOME/fonts (default ~/.local/share/fonts), ~/.fonts, /usr/local/share/fonts,
/// /usr/share/fonts. Folders whose variables are unset are left out.
std::vector<std::filesystem::path> fontSearchFolders(const EnvLookup& env);

/// Searches `folders` recursively, in order, for a regular file named `fileName`.
std::optional<std::filesystem::path> findFontFile(
    const std::string& fileName, const std::vector<std::filesystem::path>& folders);

/// The interface font's file name: the fallback when the display font is missing.
inline constexpr const char* kInterfaceFontFile = "DejaVuSans-Bold.ttf";
/// The rounded display font for titles, buttons and the score (Debian's fonts-comfortaa).
inline constexpr const char* kDisplayFontFile = "Comfortaa-Bold.ttf";

}  // namespace engine
