/*
 * Reports each distinct name on stderr once per process, unless NDEBUG is defined.
 */
#include "game/NotBuiltYet.h"

#include <cstdio>
#include <set>
#include <string>

namespace tumbleseat {

void notBuiltYet([[maybe_unused]] std::string_view member) {
#ifndef NDEBUG
    // std::less<> lets find take the view without building a string.
    static std::set<std::string, std::less<>> said;
    if (said.find(member) != said.end()) return;
    said.emplace(member);
    std::fprintf(stderr, "not built yet: %.*s\n", int(member.size()), member.data());
#endif
}

}  // namespace tumbleseat
