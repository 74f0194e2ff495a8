#pragma once
#include <string>

namespace tumbleseat {

/// Renders every chair of the catalogue side by side, lit as in the game, into one PNG, on an
/// offscreen OpenGL context (no window is shown). Returns the exit code: 0 written, 1 not.
int renderChairSheet(const std::string& pngPath);

}  // namespace tumbleseat
