// The advert and consent components, and the hooks of the menus and the round lobby they fill.
#include "ads/AdsRegistration.h"

#include "ads/AdsController.h"
#include "ads/MainMenuConsent.h"
#include "ads/RamdonInterstisials.h"
#include "ads/SNSReward.h"
#include "frontend/UIButtonEventKit.h"
#include "session/ZTLobbyButtonEvent.h"

namespace {

// Connects the menus and the round lobby to the adverts through plain function pointers, so they
// need not know AdsController. Each forwarding function looks up the current controller when
// called and does nothing if there is none.
void ShowBanner() {
    if (AdsController::mInstance) AdsController::mInstance->ShowBanner();
}
void HideBanner() {
    if (AdsController::mInstance) AdsController::mInstance->HideBanner();
}
// A negative rate becomes 0, since the cast would turn -1 into a huge unsigned rate that lets
// every draw pass.
void OfferInterstitial(int rate) {
    if (AdsController::mInstance)
        AdsController::mInstance->ShowInterstitial(static_cast<std::uint32_t>(rate < 0 ? 0 : rate));
}

}  // namespace

void RegisterAdsComponents() {
    AdsController::Register();
    RamdonInterstisials::Register();
    SNSReward::Register();
    UIButtonEventKit::showBanner = &ShowBanner;
    UIButtonEventKit::hideBanner = &HideBanner;
    UIButtonEventKit::offerInterstitial = &OfferInterstitial;
    ZTLobbyButtonEvent::showBanner = &ShowBanner;
    MainMenuConsent::Install();
}
