// The controller's links to the outside: leaderboards, the screenshot and its share, the
// social, rating and promoted-game pages. Every service here may be missing or fail; the
// game goes on silently either way.
#include <string>

#include "game/Main.h"
#include "game/ScreenPaths.h"
#include "platform/core/World.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/ScreenCapture.h"
#include "platform/services/GameServices.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"

namespace tumbleseat {

namespace {

bool validMode(int mode) { return mode >= 0 && mode < kModeCount; }

}  // namespace

main::~main() {
    // A scene reload makes a new controller; the old one's screenshot must not outlive it.
    if (screenS == 0) return;
    if (auto* capture = world().service<engine::ScreenCapture>()) capture->destroyTexture(screenS);
}

// ------------------------------------------------------------------ leaderboards

void main::ReportScore() {
    auto* services = world().service<engine::GameServices>();
    if (!services || !services->isAuthenticated() || !validMode(mode)) return;
    std::function<void(bool)>& done = reportDone_[std::size_t(mode)];
    if (!done)
        done = [](bool) {
            // A lost report is not retried: the next run's end reports the best again.
        };
    services->reportScore(std::int64_t(getBestScore()), links.leaderboardIds[std::size_t(mode)],
                          done);
}

void main::ShowLeaderboard() {
    if (auto* services = world().service<engine::GameServices>()) services->showLeaderboards();
}

// ------------------------------------------------------------------ the screenshot and the share

engine::Sequence main::getScreenshot() {
    const engine::Display& display = engine::uiDisplay(world());
    const int width = display.width;
    const int height = display.height;
    if (engine::GameObject* panel = sharePanel()) panel->setActive(false);
    // The frame is drawn without the panel; its pixels are read once it is.
    co_await frameTimer;
    if (auto* capture = world().service<engine::ScreenCapture>()) {
        const std::uint32_t texture =
            capture->createTexture(width, height, engine::TextureFormat::RGB24, false);
        if (texture != 0) {
            if (screenS != 0) capture->destroyTexture(screenS);
            screenS = texture;
            capture->readPixels(texture, 0, 0, width, height, 0, 0);
            capture->apply(texture);
        }
    }
    if (thumbnailRawImage) thumbnailRawImage->texture = screenS;
    if (engine::GameObject* panel = sharePanel()) panel->setActive(true);
}

std::string main::shareText(int forMode) const {
    const ModeRow* row = modeRow(forMode);
    if (!row) return {};
    return row->sharePrefix + std::to_string(this->*(row->best)) + "! #Tumbleseat\n\n" +
           "App Store: " + links.appStorePage + "\nGoogle Play: " + links.googlePlayPage;
}

void main::MultiShare() {
    if (auto* sheet = world().service<engine::ShareSheet>()) {
        std::vector<unsigned char> png;
        auto* capture = world().service<engine::ScreenCapture>();
        if (screenS != 0 && capture) {
            const std::vector<std::uint8_t> bytes = capture->encodePng(screenS);
            png.assign(bytes.begin(), bytes.end());
        }
        sheet->share(shareText(mode), png);
    }
    if (!userSharedGame) shareTappedTime = float(world().clock().gameTime());
}

// ------------------------------------------------------------------ links

namespace {

bool openLink(engine::World& world, const std::string& address) {
    auto* opener = world.service<engine::LinkOpener>();
    return opener && opener->open(address);
}

// The opener answers at once whether it took the app link, so the web page needs no wait
// (unlike the social app's, which the game learns of only by being suspended).
bool openStorePage(engine::World& world, const StoreLink& page) {
    return openLink(world, page.app) || openLink(world, page.web);
}

}  // namespace

void main::ShowTwitter() { openLink(world(), links.twitterPage); }

void main::ShowInstagram() { openLink(world(), links.instagramPage); }

void main::ShowFacebook() {
    const float t = float(world().clock().unscaledTime());
    openLink(world(), links.facebookAppLink);
    startSequence(ShowFacebook2(t));
}

engine::Sequence main::ShowFacebook2(float timeA) {
    co_await facebookDelay_;
    // An app that took over suspended the game for longer than this; then the page is open.
    if (float(world().clock().unscaledTime()) - timeA < 0.5f) openLink(world(), links.facebookPage);
}

void main::RateGame() {
    // Only a page that opened counts as rated: otherwise the prompt must come back.
    if (openStorePage(world(), links.rate)) rated = 1;
}

void main::showMakerGames() { openStorePage(world(), links.makerGames); }

void main::MoreGames() {
    openStorePage(world(), links.promotedGames[viewedPromotedGames == 1 ? 1 : 0]);
}

}  // namespace tumbleseat
