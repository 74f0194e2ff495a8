// The window front end of tumbleseat-headless, which has none: that executable maps only what a
// run without a window needs, so that every trial the perfect-player tools fork copies and
// faults in a fraction of the window's process. What needs a window or a GL context says so.
#include <cstdio>

#include "app/ChairSheet.h"
#include "app/window/WindowApp.h"

namespace tumbleseat {

namespace {
int refuse(const char* what) {
    std::fprintf(stderr, "tumbleseat-headless runs without a window: use tumbleseat for %s\n",
                 what);
    return 2;
}
}  // namespace

int runWindow(const WindowOptions&) { return refuse("the window"); }

int renderChairSheet(const std::string&) { return refuse("--chair-sheet"); }

}  // namespace tumbleseat
