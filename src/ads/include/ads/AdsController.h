// AdsController: the one component that talks to the advert service: the interstitial with its
// retry back-off, the banner that stays up only in prison rounds, and the app pause.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdMediation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Task.h"

// One per run: a second one destroys itself when created; the object survives scene loads.
// Nothing reaches the service before the player has consented: the service is initialised (and
// learns the device identifier) only once ConsentGiven() has been called for this run.
class AdsController : public cb::Behaviour {
  public:
    static AdsController* mInstance;

    std::unique_ptr<cb::InterstitialAd> interstitialAd;
    std::unique_ptr<cb::BannerAd> bannerAd;
    std::int32_t retryAttemptInterstitial = 0;
    // Banner failures back off the same way: a failing network would otherwise be asked again
    // every frame.
    std::int32_t retryAttemptBanner = 0;

    ~AdsController() override;
    void Awake() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    // Offers an interstitial with a chance of `rate` in 99.
    void ShowInterstitial(std::uint32_t rate);
    void OnApplicationPause(bool paused);

    // The consent flow's verdicts for this run. Given: initialise the service (once) and create the
    // ad units. Withdrawn (the saved data wiped): the units are dropped and the banner goes.
    static void ConsentGiven();
    static void ConsentWithdrawn();
    static bool consentGiven() { return consentGiven_; }
    // Consent recorded in the saved data: the check box on and a privacy version accepted.
    static bool StoredConsent();

    // Seconds before the next load after `attempts` failures in a row: 2, 4, 8, 16, 32, 64, 64, ...
    static float RetryDelay(std::int32_t attempts);

    // The service in use: the house provider of the current world unless a test or tool sets one.
    static cb::AdMediation* service;

    static void Register();

  private:
    void InitialiseService();
    void OnSdkInitialised();
    void OnSdkInitialiseFailed(const cb::AdError& error);
    void CreateAdUnits();
    void SubscribeInterstitial();
    void SubscribeBanner();
    cb::Task LoadInterstitialAfter(float seconds);
    cb::Task LoadBannerAfter(float seconds);
    cb::AdMediation& Service();

    static inline bool consentGiven_ = false;
    bool initialising_ = false;
    bool initialised_ = false;
};
