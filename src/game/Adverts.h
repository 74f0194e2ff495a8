#pragma once

namespace tumbleseat {

/// What the controller asks of the advertising manager, which sits on a floor above it.
class Adverts {
public:
    /// Whether a rewarded video can be shown now.
    virtual bool isVideoReady() const = 0;
    virtual void refreshBanner() = 0;
    virtual void showInterstitial() = 0;
    /// The banner at the foot of the screen, shown again and hidden around the promoted-game
    /// screen and the unlock screen, and gone for good once the banners track is complete.
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void destroyBanner() = 0;
    /// Plays a rewarded video when one is ready (the sound is off while it plays); does
    /// nothing otherwise. Its end reaches the controller as `videoWatched` or `showGameOver`.
    virtual void showVideo() = 0;

protected:
    ~Adverts() = default;
};

}  // namespace tumbleseat
