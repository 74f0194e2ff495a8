#pragma once
#include <functional>
#include <string>

#include "platform/services/DesktopShareSheet.h"
#include "platform/services/ShareSheet.h"

namespace engine {

/// Puts text on the system clipboard (SDL); false when there is none (no video system).
bool setSystemClipboard(const std::string& text);

/// The system's own delivery of a share the player confirmed on the game's sheet: none on the
/// desktop (the sheet writes its files), the browser's share or a download in a page.
DesktopShareSheet::HandOff systemShareHandOff();

/// Tells someone (the event log) about every open before handing it on; `opened` is what the
/// opener underneath answered.
class LoggedLinkOpener : public LinkOpener {
public:
    using Log = std::function<void(const std::string& url, bool opened)>;
    explicit LoggedLinkOpener(LinkOpener& inner) : inner_(&inner) {}
    void setInner(LinkOpener& inner) { inner_ = &inner; }
    void setLog(Log log) { log_ = std::move(log); }
    bool open(const std::string& url) override;

private:
    LinkOpener* inner_;
    Log log_;
};

}  // namespace engine
