#pragma once
#include <string_view>

namespace tumbleseat {

/// Members that stand in for subsystems not built yet. Each does nothing but say so, once, in
/// debug builds; tests must not rely on them. The work that builds a subsystem retires its own
/// lines here.
///
/// - the bottle's `BottleParticlesManager`, enabled by the bottle's press: particle trails.
void notBuiltYet(std::string_view member);

}  // namespace tumbleseat
