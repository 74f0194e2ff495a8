#pragma once

namespace tumbleseat {

/// Keeps every shared library loaded now in memory until the process ends, so that the leak
/// checker of sanitizer builds can still name the system's libraries (D-Bus, Mesa and its GL
/// loaders) in the stacks of what they keep for the life of the process, and the suppressions
/// in SystemLeaks.cpp can match them by library name. Call once the window and its renderer
/// exist. Harmless in other builds.
void pinLoadedLibraries();

}  // namespace tumbleseat
