#pragma once
#include <cstdint>
#include <optional>

namespace engine {

class GameObject;
class LocalAds;
class World;

/// What the local advertising provider shows: its canvas above every other, with the banner,
/// the interstitial and the rewarded video, drawn from the provider's state. The canvas is made
/// on first need and again after a scene reload (object ids: the scene may be reloaded under
/// them).
class LocalAdsView {
public:
    /// The maker's promotions that banners and interstitials take in turn.
    static constexpr int kPromotionCount = 3;

    LocalAdsView(World& world, LocalAds& ads);
    /// Shows what the provider's state says, making the canvas first if it is missing.
    void sync();
    /// The scene and the canvas in it are going.
    void forget();

private:
    void ensure();
    void animateVideo(double elapsed);
    GameObject* part(std::uint64_t id) const;

    // What the banner and the interstitial show: they are drawn again only when it changes
    // (the canvas made again included), since the provider asks for a sync every frame.
    struct Shown {
        std::uint64_t canvasId = 0;
        int mode = 0, banner = 0, bannerNumber = 0, bannerPosition = 0;
        int showing = 0, promotion = 0, closeSeconds = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown now() const;
    void draw();

    World& world_;
    LocalAds& ads_;
    std::optional<Shown> drawn_;
    std::uint64_t canvasId_ = 0, bannerId_ = 0, interstitialId_ = 0, videoId_ = 0;
    std::uint64_t bannerTitleId_ = 0, bannerLineId_ = 0;
    std::uint64_t interstitialTitleId_ = 0, interstitialLineId_ = 0, interstitialCloseId_ = 0;
    std::uint64_t interstitialChairId_ = 0;
    std::uint64_t videoCountdownId_ = 0, videoCloseId_ = 0, videoBarId_ = 0, videoStackId_ = 0;
};

}  // namespace engine
