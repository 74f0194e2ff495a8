#include "platform/services/DesktopShareSheet.h"

#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/storage/AtomicFile.h"

namespace engine {

namespace {

std::string localStamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H-%M-%S", &tm);
    return buf;
}

// The hidden temporaries AtomicFile leaves behind when a share is killed half way. Only old
// ones go: a young one may be another game's share being written at this moment.
void sweepStaleTemporaries(const std::filesystem::path& dir) {
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".Tumbleseat ", 0) != 0 || name.find(".tmp-") == std::string::npos) continue;
        const auto written = entry.last_write_time(ec);
        if (!ec && now - written > DesktopShareSheet::kStaleTemporary)
            std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(std::filesystem::path dataFolder, Clipboard clipboard)
    : folder_(std::move(dataFolder)), clipboard_(std::move(clipboard)) {}

void DesktopShareSheet::share(const std::string& text, const std::vector<unsigned char>& png) {
    pending_ = Request{text, png};
    if (view_) view_(*pending_);
}

DesktopShareSheet::Outcome DesktopShareSheet::confirm() {
    Outcome out;
    if (!pending_) {
        out.where = "nothing to share";
        return out;
    }
    const Request request = std::move(*pending_);
    pending_.reset();
    if (handOff_) return handOff_(request);
    out.onClipboard = clipboard_ && clipboard_(request.text);
    if (folder_.empty()) {
        out.where = "no data folder to write to";
        return out;
    }
    std::error_code ec;
    const std::filesystem::path dir = folder_ / kFolderName;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        out.where = "cannot make " + dir.string() + ": " + ec.message();
        return out;
    }
    sweepStaleTemporaries(dir);
    // One pair of files a share; a second share in the same second gets a number.
    const std::string stamp = stamp_ ? stamp_() : localStamp();
    std::string base = "Tumbleseat " + stamp;
    for (int n = 2; std::filesystem::exists(dir / (base + ".txt"), ec) ||
                    std::filesystem::exists(dir / (base + ".png"), ec);
         ++n)
        base = "Tumbleseat " + stamp + " (" + std::to_string(n) + ")";
    // The picture first, the text last: a text stands only beside a complete share, whatever
    // stops the writing half way.
    const AtomicFile writer;
    if (!request.png.empty()) {
        out.imageFile = dir / (base + ".png");
        const std::vector<std::uint8_t> pngBytes(request.png.begin(), request.png.end());
        if (!writer.write(out.imageFile, pngBytes).ok()) {
            out.where = "cannot write " + out.imageFile.string();
            out.imageFile.clear();
            return out;
        }
    }
    out.textFile = dir / (base + ".txt");
    const std::vector<std::uint8_t> textBytes(request.text.begin(), request.text.end());
    if (!writer.write(out.textFile, textBytes).ok()) {
        out.where = "cannot write " + out.textFile.string();
        out.textFile.clear();
        // A picture without its text is no share.
        if (!out.imageFile.empty()) std::filesystem::remove(out.imageFile, ec);
        out.imageFile.clear();
        return out;
    }
    out.ok = true;
    out.where = dir.string();
    return out;
}

}  // namespace engine
