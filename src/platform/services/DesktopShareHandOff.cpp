#include "platform/services/SystemServices.h"

namespace engine {

// A desktop has no share of its own: the sheet's files and the clipboard are the share.
DesktopShareSheet::HandOff systemShareHandOff() { return {}; }

}  // namespace engine
