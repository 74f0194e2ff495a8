#pragma once
#include <string>
#include <vector>

namespace engine {

/// The phone's share sheet and the system's address opener.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    /// Offers a text and a PNG image (may be empty) to the other apps.
    virtual void share(const std::string& text, const std::vector<unsigned char>& png) = 0;
};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Opens an http or https address in the browser or store; anything else is refused
    /// (returns false) so that no other program can be started through it.
    virtual bool open(const std::string& url) = 0;
};

/// True for well-formed http:// and https:// addresses with a host (see parseWebAddress).
bool isWebAddress(const std::string& url);

/// The system's address opener: accepts only what parseWebAddress accepts, then hands the
/// address on. On the desktop it starts `program` (xdg-open unless told otherwise) with the
/// address as its one argument, through posix_spawnp: no shell ever sees the address; it does
/// not wait for the program, whose process is reaped in the background. In a browser it opens
/// a new tab that learns nothing of the game's page (`program` is not used).
class SystemLinkOpener : public LinkOpener {
public:
    explicit SystemLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool open(const std::string& url) override;

private:
    /// Hands a checked address to the system; false when that failed.
    bool launch(const std::string& url);
    std::string program_;
};

/// Headless versions: they keep what was asked.
class RecordingShareSheet : public ShareSheet {
public:
    void share(const std::string& text, const std::vector<unsigned char>& png) override {
        texts.push_back(text);
        lastImageBytes = png.size();
    }
    std::vector<std::string> texts;
    std::size_t lastImageBytes = 0;
};

class RecordingLinkOpener : public LinkOpener {
public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened;
};

}  // namespace engine
