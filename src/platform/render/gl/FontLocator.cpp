/*
 * Builds an ordered list of font folders from the environment and walks such a list for a file by
 * name. The order carries the priority: the search returns the first match, so an earlier folder
 * hides later ones.
 */
#include "gl/FontLocator.h"

#include <system_error>

namespace engine {

std::vector<std::filesystem::path> fontSearchFolders(const EnvLookup& env) {
    std::vector<std::filesystem::path> folders;
    const char* home = env("HOME");
    const char* xdg = env("XDG_DATA_HOME");
    // A variable set to an empty string counts as unset, otherwise the path would become relative.
    if (xdg && *xdg) {
        folders.emplace_back(std::filesystem::path(xdg) / "fonts");
    } else if (home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    }
    if (home && *home) folders.emplace_back(std::filesystem::path(home) / ".fonts");
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

std::optional<std::filesystem::path> findFontFile(
    const std::string& fileName, const std::vector<std::filesystem::path>& folders) {
    namespace fs = std::filesystem;
    for (const fs::path& folder : folders) {
        std::error_code ec;
        // The error_code overload reports a missing folder as false instead of throwing.
        if (!fs::is_directory(folder, ec)) continue;
        // Unreadable sub-folders are skipped rather than ending the search.
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                            ec);
        // An error ends the walk of this folder only, and the next one is still tried.
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
        }
    }
    return std::nullopt;
}

}  // namespace engine
