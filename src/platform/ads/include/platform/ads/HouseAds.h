// HouseAds: the game's own advert provider. A JSON manifest on a plain web server names the ad
// units and their creatives; pictures are fetched over HTTP(S), cached on disk, and drawn over the
// game as a banner strip or a full-screen interstitial with a close button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdMediation.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/render/Overlay2D.h"

namespace cb {

class Texture;
class HouseInterstitial;
class HouseBanner;

// One creative as the manifest lists it, addresses already resolved against the site.
struct HouseCreative {
    std::string id;
    std::string imageAddress;
    std::string clickAddress;
};

// The manifest, read by ParseHouseManifest:
//   {"apps": ["ce11b4ea"],
//    "units": {"cellbreakbanner1": {"format": "banner", "creatives": ["banner-escape"]}},
//    "creatives": {"banner-escape": {"image": "creatives/banner-escape.png", "click": "promo/escape.html"}}}
struct HouseManifest {
    std::vector<std::string> apps;
    struct Unit {
        std::string id;
        std::string format;  // "banner" or "interstitial"
        std::vector<HouseCreative> creatives;
    };
    std::vector<Unit> units;
    const Unit* FindUnit(const std::string& id) const;
};
// Nothing (and `error` filled) for a text that is not such a manifest. Relative addresses are
// resolved against `siteAddress`; creatives whose addresses are not http(s) are dropped.
std::optional<HouseManifest> ParseHouseManifest(const std::string& text, const std::string& siteAddress,
                                                std::string* error = nullptr);

// Where the pieces go on a screen of `width` x `height` pixels (origin top-left, y down).
struct HouseAdLayout {
    static Rect Banner(int width, int height);
    static Rect InterstitialPicture(int width, int height, int pictureWidth, int pictureHeight);
    static Rect CloseButton(int width, int height);
};

// The provider, one per world. It draws as a 2D overlay above the widgets and takes the touches
// that land on an advert before the widget toolkit sees them (an interstitial takes every touch).
class HouseAdMediation final : public AdMediation, public EngineSystem, public Overlay2D {
  public:
    HouseAdMediation();
    ~HouseAdMediation() override;

    static HouseAdMediation& Get();  // the system of the current world, added on first use

    // ---- AdMediation ----
    void Initialise(std::string_view appKey, std::string_view userIdentifier) override;
    bool IsInitialised() const override { return initialised_; }
    std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitIdentifier) override;
    std::unique_ptr<BannerAd> CreateBanner(std::string_view adUnitIdentifier) override;
    void SetPaused(bool paused) override;
    bool paused() const { return paused_; }

    // ---- EngineSystem: notifications due, then the touches (before the widget toolkit's 100) ----
    int order() const override { return 90; }
    void OnFrameStart() override;

    // ---- Overlay2D ----
    int overlayOrder() const override { return 1000; }
    void DrawOverlay(DrawList2D& list) override;

    // Counts of what went over the network, for tests and the log.
    int manifestFetches() const { return manifestFetches_; }
    int pictureFetches() const { return pictureFetches_; }

    // ---- used by the ad units ----
    using PictureCallback =
        std::function<void(std::shared_ptr<Texture>, const HouseCreative&, const AdError*)>;
    // Picks the next creative of the unit and gets its picture (from the cache or the site).
    void LoadCreative(const std::string& adUnit, const std::string& format, PictureCallback done);
    // Runs `fn` at the start of the next frame.
    void Later(std::function<void()> fn);
    void Attach(HouseInterstitial* ad);
    void Detach(HouseInterstitial* ad);
    void Attach(HouseBanner* ad);
    void Detach(HouseBanner* ad);

  private:
    void WithManifest(std::function<void(const HouseManifest*, const AdError*)> then);
    void FetchPicture(const HouseCreative& creative, PictureCallback done);
    void HandleTouches();
    bool HandleInterstitialTouch(Vector2 topLeftPoint);
    bool HandleBannerTouch(Vector2 topLeftPoint);

    bool initialised_ = false;
    bool paused_ = false;
    std::string appKey_;
    std::string userIdentifier_;  // kept on the device: house adverts send nothing about the player
    std::optional<HouseManifest> manifest_;
    bool manifestLoading_ = false;
    std::vector<std::function<void(const HouseManifest*, const AdError*)>> manifestWaiters_;
    std::vector<std::function<void()>> later_;
    std::vector<HouseInterstitial*> interstitials_;
    std::vector<HouseBanner*> banners_;
    std::vector<std::pair<std::string, std::size_t>> rotation_;  // next creative per ad unit
    int manifestFetches_ = 0;
    int pictureFetches_ = 0;
};

}  // namespace cb
