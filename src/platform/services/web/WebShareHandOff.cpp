// A share in a browser: the phone's own share sheet with the picture as a PNG file where the
// browser can share files, else the picture downloaded and the text on the clipboard. The
// page's script (share.js) does the browser's part.
#include <emscripten/emscripten.h>

#include "platform/services/SystemServices.h"

namespace engine {

namespace {

// What the page did with a share, as share.js answers.
enum class PageShare : int { Refused = 0, ShareSheet = 1, Downloaded = 2 };

PageShare handToPage(const DesktopShareSheet::Request& request) {
    return static_cast<PageShare>(EM_ASM_INT(
        {
            if (!Module["tumbleseatShare"]) return 0;
            return Module["tumbleseatShare"](UTF8ToString($0), HEAPU8.slice($1, $1 + $2));
        },
        request.text.c_str(), request.png.data(), request.png.size()));
}

}  // namespace

DesktopShareSheet::HandOff systemShareHandOff() {
    return [](const DesktopShareSheet::Request& request) {
        DesktopShareSheet::Outcome out;
        switch (handToPage(request)) {
            case PageShare::ShareSheet:
                out.ok = true;
                out.where = "the share sheet";
                out.message = "Sent to the share sheet.";
                break;
            case PageShare::Downloaded:
                out.ok = true;
                out.where = "the downloads";
                out.message =
                    request.png.empty()
                        ? "The text is copied to the clipboard."
                        : "The picture is downloaded and the text copied to the clipboard.";
                break;
            case PageShare::Refused:
                out.where = "this page cannot share";
                break;
        }
        return out;
    };
}

}  // namespace engine
