#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ShareSheet.h"

namespace engine {

/// The share sheet of a desktop, which has no other apps to hand a share to: the game shows
/// a small sheet with the text and the picture, and the player's "share" writes the picture
/// (PNG) and the text into the "Shared" folder of the data folder and puts the text on the
/// clipboard. Where the system has a share of its own (a browser), a hand-off set on the sheet
/// delivers the confirmed share instead of the files.
class DesktopShareSheet : public ShareSheet {
public:
    /// The folder's name inside the data folder.
    static constexpr const char* kFolderName = "Shared";
    /// A share's hidden temporary older than this was left by a share that never finished;
    /// "share" removes it.
    static constexpr std::chrono::minutes kStaleTemporary{10};

    struct Request {
        std::string text;
        /// PNG bytes; empty when there was no picture to share.
        std::vector<unsigned char> png;
    };
    /// What the player's "share" did, for the sheet to say.
    struct Outcome {
        bool ok = false;
        /// The folder the files went to (ok), or why nothing was written.
        std::string where;
        std::filesystem::path textFile, imageFile;
        bool onClipboard = false;
        /// What a hand-off tells the player; empty for the files, whose sheet says where they are.
        std::string message;
    };
    /// Shows a request to the player (the game's sheet screen); empty: no sheet to show.
    using View = std::function<void(const Request&)>;
    /// Puts text on the system clipboard; true when it did.
    using Clipboard = std::function<bool(const std::string&)>;
    /// Delivers a confirmed share through the system; empty: the files and the clipboard.
    using HandOff = std::function<Outcome(const Request&)>;

    /// `dataFolder` empty: there is nowhere to write, and "share" says so.
    explicit DesktopShareSheet(std::filesystem::path dataFolder = {}, Clipboard clipboard = {});
    void setDataFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    void setClipboard(Clipboard clipboard) { clipboard_ = std::move(clipboard); }
    void setView(View view) { view_ = std::move(view); }
    void setHandOff(HandOff handOff) { handOff_ = std::move(handOff); }
    /// Names the files; the local date and time when empty ("2026-12-23 22-40-05").
    void setStamp(std::function<std::string()> stamp) { stamp_ = std::move(stamp); }

    /// Keeps the request and shows it; a second share replaces the first.
    void share(const std::string& text, const std::vector<unsigned char>& png) override;
    /// The request on the sheet, if any.
    const std::optional<Request>& pending() const { return pending_; }
    /// The player pressed "share": hands the request off, or writes the files and fills the
    /// clipboard; the request is done either way.
    Outcome confirm();
    /// The player closed the sheet.
    void dismiss() { pending_.reset(); }

private:
    std::filesystem::path folder_;
    Clipboard clipboard_;
    View view_;
    HandOff handOff_;
    std::function<std::string()> stamp_;
    std::optional<Request> pending_;
};

}  // namespace engine
