// The house interstitial and banner: their life cycle and notifications.
#include "HouseAdUnits.h"

#include "platform/engine/Log.h"
#include "platform/render/Texture.h"
#include "platform/web/OutsideLink.h"

namespace cb {

namespace {

AdInfo MakeInfo(const std::string& adUnit, const char* format, const HouseCreative& creative) {
    AdInfo info;
    info.adUnitIdentifier = adUnit;
    info.adFormat = format;
    info.networkName = "House";
    info.creativeIdentifier = creative.id;
    info.clickAddress = creative.clickAddress;
    return info;
}

}  // namespace

HouseInterstitial::HouseInterstitial(HouseAdMediation& service, std::string adUnit)
    : service_(service), adUnit_(std::move(adUnit)) {
    // The service keeps this raw pointer and walks it for drawing and touches, so the destructor
    // must take it out again. The unit holds the service by reference, which means the service has
    // to outlive it.
    service_.Attach(this);
}

HouseInterstitial::~HouseInterstitial() {
    service_.Detach(this);
}

// Ignored while a load runs or the advert is up. A load made while one is already waiting replaces
// that picture on success; on failure the earlier picture stays and can still be shown.
void HouseInterstitial::Load() {
    if (loading_ || showing_) return;
    loading_ = true;
    std::weak_ptr<int> alive = token_;
    service_.LoadCreative(
        adUnit_, "interstitial",
        [this, alive](std::shared_ptr<Texture> picture, const HouseCreative& creative, const AdError* error) {
            if (alive.expired()) return;
            // Cleared before either event is raised, so a handler can start the next load straight
            // away.
            loading_ = false;
            if (error) {
                OnAdLoadFailedEvent.Raise(adUnit_, *error);
                return;
            }
            picture_ = std::move(picture);
            info_ = MakeInfo(adUnit_, "INTER", creative);
            // Raised last, with picture and info in place, so a handler may call `Show` at once.
            OnAdLoadedEvent.Raise(info_);
        });
}

// A refusal is reported through `Later`, after this call has returned, while a success raises its
// event inside the call.
void HouseInterstitial::Show() {
    if (!IsReady()) {
        AdError error{AdErrorCode::NotReady, "the interstitial is not ready"};
        AdInfo info = info_;
        // Before the first load `info_` has no ad unit yet, so it is filled in for the listener.
        info.adUnitIdentifier = adUnit_;
        std::weak_ptr<int> alive = token_;
        service_.Later([this, alive, error, info] {
            if (!alive.expired()) OnAdDisplayFailedEvent.Raise(error, info);
        });
        return;
    }
    showing_ = true;
    OnAdDisplayedEvent.Raise(info_);
}

// A click leaves the advert up; it takes `Close` to end the showing.
void HouseInterstitial::Click() {
    if (!showing_) return;
    OnAdClickedEvent.Raise(info_);
    if (!info_.clickAddress.empty()) OutsideLink::Open(info_.clickAddress);
}

void HouseInterstitial::Close() {
    if (!showing_) return;
    // The state is reset before the event because `Load` refuses to work while `showing_` is set,
    // and the hidden event is a natural place to load the next advert.
    showing_ = false;
    picture_.reset();  // one showing per load, as with any network
    const AdInfo info = info_;
    OnAdHiddenEvent.Raise(info);
}

HouseBanner::HouseBanner(HouseAdMediation& service, std::string adUnit)
    : service_(service), adUnit_(std::move(adUnit)) {
    service_.Attach(this);
}

HouseBanner::~HouseBanner() {
    service_.Detach(this);
}

// Unlike the interstitial, a banner may load again while it is on the screen; the old picture
// stays until the new one arrives.
void HouseBanner::Load() {
    if (loading_) return;
    loading_ = true;
    std::weak_ptr<int> alive = token_;
    service_.LoadCreative(
        adUnit_, "banner",
        [this, alive](std::shared_ptr<Texture> picture, const HouseCreative& creative, const AdError* error) {
            if (alive.expired()) return;
            loading_ = false;
            if (error) {
                OnAdLoadFailedEvent.Raise(adUnit_, *error);
                return;
            }
            picture_ = std::move(picture);
            info_ = MakeInfo(adUnit_, "BANNER", creative);
            visible_ = true;  // a banner shows itself once loaded
            OnAdLoadedEvent.Raise(info_);
            // A handler of the loaded event may have called `Hide`, in which case no displayed
            // event follows.
            if (visible_) OnAdDisplayedEvent.Raise(info_);
        });
}

// Without a picture this only sets the flag, and the displayed event comes from the load instead.
// After a `Hide` the kept picture returns without a new load.
void HouseBanner::Show() {
    if (visible_) return;
    visible_ = true;
    if (picture_) OnAdDisplayedEvent.Raise(info_);
}

void HouseBanner::Hide() {
    visible_ = false;
}

void HouseBanner::Click() {
    if (!IsShowing()) return;
    OnAdClickedEvent.Raise(info_);
    // The left-application event is raised only when there is an address and opening it reported
    // success.
    if (!info_.clickAddress.empty() && OutsideLink::Open(info_.clickAddress))
        OnAdLeftApplicationEvent.Raise(info_);
}

}  // namespace cb
