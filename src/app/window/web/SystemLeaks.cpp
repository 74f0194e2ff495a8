#include "app/window/SystemLeaks.h"

namespace tumbleseat {

// The web build links every library into the one module: none is unloaded at exit.
void pinLoadedLibraries() {}

}  // namespace tumbleseat
