// The house provider's interstitial and banner units (private to platform/ads).
#pragma once

#include <memory>
#include <string>

#include "platform/ads/HouseAds.h"

namespace cb {

class Texture;

// Callbacks from the network hold a weak token of the unit, so a unit destroyed while a picture is
// on its way is simply forgotten.
class HouseInterstitial final : public InterstitialAd {
  public:
    HouseInterstitial(HouseAdMediation& service, std::string adUnit);
    ~HouseInterstitial() override;
    const std::string& adUnitIdentifier() const override { return adUnit_; }
    void Load() override;
    bool IsReady() const override { return picture_ != nullptr && !showing_; }
    void Show() override;

    bool showing() const { return showing_; }
    const Texture* picture() const { return picture_.get(); }
    const AdInfo& info() const { return info_; }
    void Click();
    void Close();

  private:
    HouseAdMediation& service_;
    std::string adUnit_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    std::shared_ptr<Texture> picture_;
    AdInfo info_;
    bool loading_ = false;
    bool showing_ = false;
};

class HouseBanner final : public BannerAd {
  public:
    HouseBanner(HouseAdMediation& service, std::string adUnit);
    ~HouseBanner() override;
    const std::string& adUnitIdentifier() const override { return adUnit_; }
    void Load() override;
    void Show() override;
    void Hide() override;
    bool IsShowing() const override { return visible_ && picture_ != nullptr; }

    const Texture* picture() const { return picture_.get(); }
    const AdInfo& info() const { return info_; }
    void Click();

  private:
    HouseAdMediation& service_;
    std::string adUnit_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    std::shared_ptr<Texture> picture_;
    AdInfo info_;
    bool loading_ = false;
    bool visible_ = false;
};

}  // namespace cb
