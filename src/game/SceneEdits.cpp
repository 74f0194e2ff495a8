/*
 * Prints one stderr line for the first failed edit at each source location; under NDEBUG the
 * header's empty inline stands in.
 */
#include "game/SceneEdits.h"

#ifndef NDEBUG
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace tumbleseat {

void reportMissingObject(const char* edit, const std::source_location& at) {
    static std::mutex guard;
    static std::set<std::pair<std::string, unsigned>> told;
    const std::lock_guard<std::mutex> lock(guard);
    // The key is file and line, so two edits on one line report once.
    if (!told.emplace(at.file_name(), at.line()).second) return;
    // From the sources' own folders on: where the build put them says nothing.
    std::string_view file = at.file_name();
    while (file.starts_with("../")) file.remove_prefix(3);
    // The last "src/" counts: "/a/src/b/src/game/Main.cpp" prints as "src/game/Main.cpp".
    if (const std::size_t src = file.rfind("src/"); src != std::string_view::npos)
        file.remove_prefix(src);
    std::fprintf(stderr, "scene: %s at %.*s:%u met a missing object\n", edit, int(file.size()),
                 file.data(), unsigned(at.line()));
}

}  // namespace tumbleseat
#endif
