// AdMediation: the advertising mediation service as the game sees it: initialisation, interstitial
// and banner units with their load / ready / show / hide life cycle, and every notification.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"

namespace cb {

// What a provider tells about one advert.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "INTER" or "BANNER"
    std::string networkName;  // the provider that filled it
    std::string creativeIdentifier;
    std::string clickAddress;  // where a click leads (empty when the advert has none)
};

// Error codes follow the usual mediation convention: positive numbers are HTTP-like answers of the
// ad server, negative ones are failures on the device.
enum class AdErrorCode : int {
    NoFill = 204,
    Unspecified = -1,
    NotReady = -24,
    InvalidConfiguration = -5603,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    InvalidResponse = -1002,
    NoConnection = -1009,
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

std::string_view AdErrorCodeName(AdErrorCode code);

// An interstitial ad unit. Load once, Show when ready; after it is closed a new Load is needed.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual const std::string& adUnitIdentifier() const = 0;
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void Show() = 0;

    Event<const AdInfo&> OnAdLoadedEvent;
    Event<const std::string&, const AdError&> OnAdLoadFailedEvent;  // ad unit, error
    Event<const AdInfo&> OnAdDisplayedEvent;
    Event<const AdError&, const AdInfo&> OnAdDisplayFailedEvent;
    Event<const AdInfo&> OnAdClickedEvent;
    Event<const AdInfo&> OnAdHiddenEvent;  // closed by the player
    Event<const AdInfo&> OnAdInfoChangedEvent;
};

// A banner ad unit: a strip at the bottom of the screen that shows itself when it has loaded.
class BannerAd {
  public:
    virtual ~BannerAd() = default;
    virtual const std::string& adUnitIdentifier() const = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;

    Event<const AdInfo&> OnAdLoadedEvent;
    Event<const std::string&, const AdError&> OnAdLoadFailedEvent;
    Event<const AdInfo&> OnAdClickedEvent;
    Event<const AdInfo&> OnAdDisplayedEvent;
    Event<const AdError&, const AdInfo&> OnAdDisplayFailedEvent;
    Event<const AdInfo&> OnAdCollapsedEvent;
    Event<const AdInfo&> OnAdLeftApplicationEvent;
    Event<const AdInfo&> OnAdExpandedEvent;
};

// The service. Notifications are raised on the main thread, never inside the call that caused
// them (a Load that fails at once reports it in a later frame), as a networked service would.
class AdMediation {
  public:
    virtual ~AdMediation() = default;

    // The app key is 8 lowercase hexadecimal characters; `userIdentifier` is kept by the service
    // for the adverts it requests.
    virtual void Initialise(std::string_view appKey, std::string_view userIdentifier) = 0;
    virtual bool IsInitialised() const = 0;
    Event<> OnSdkInitialisedEvent;
    Event<const AdError&> OnSdkInitialiseFailedEvent;

    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitIdentifier) = 0;
    virtual std::unique_ptr<BannerAd> CreateBanner(std::string_view adUnitIdentifier) = 0;

    virtual void SetPaused(bool paused) = 0;
};

// Formats of the build settings: app key 8 lowercase hex characters, ad units 16 lowercase
// letters and digits.
bool IsValidAppKey(std::string_view appKey);
bool IsValidAdUnitIdentifier(std::string_view adUnit);

}  // namespace cb
