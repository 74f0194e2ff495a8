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

/// True for http:// and https:// addresses without control characters.
bool isWebAddress(const std::string& url);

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
