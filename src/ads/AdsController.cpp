// AdsController: initialisation after consent, the interstitial cycle with its back-off, the banner
// that only a prison round keeps up, and the app pause.
#include "ads/AdsController.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/HouseAds.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "progress/UserDataController.h"
#include "progress/UserDataKeys.h"

// Runs the adverts of one game run from a single component that survives scene loads. Consent
// opens the way: Awake or ConsentGiven starts the service, its success event leads to
// CreateAdUnits, and that subscribes the handlers before the first loads. From then on the ad
// events drive the cycle, with a failed load tried again after a growing delay and a closed
// interstitial followed by the next load. The consent flag is static, so it can be set before the
// component exists. The two ad units belong to the instance and may be null, which is why the show
// and hide calls test them first.
AdsController* AdsController::mInstance = nullptr;
cb::AdMediation* AdsController::service = nullptr;

namespace {

std::string Describe(const cb::AdError& e) {
    return std::string(cb::AdErrorCodeName(e.code)) + " (" + std::to_string(static_cast<int>(e.code)) +
           "): " + e.message;
}

}  // namespace

AdsController::~AdsController() {
    // Only the registered instance clears the pointer, so the end of a duplicate leaves the
    // surviving controller reachable.
    if (mInstance == this) mInstance = nullptr;
}

void AdsController::Awake() {
    if (mInstance && mInstance != this) {
        cb::Object::Destroy(gameObject);
        return;
    }
    mInstance = this;
    cb::Object::DontDestroyOnLoad(gameObject);
    // The main menu's consent check decides there; a run that starts elsewhere goes by what was
    // consented to before.
    if (consentGiven_ || (cb::SceneManager::activeSceneName() != "MainMenu" && StoredConsent())) {
        // Stored consent is copied into the flag because OnSdkInitialised tests the flag before it
        // creates the ad units.
        consentGiven_ = true;
        InitialiseService();
    }
}

void AdsController::OnDestroy() {
    // A duplicate left Awake before it subscribed or created anything, so it has nothing to undo.
    if (mInstance != this) return;
    Service().OnSdkInitialisedEvent.UnsubscribeAll(this);
    Service().OnSdkInitialiseFailedEvent.UnsubscribeAll(this);
    interstitialAd.reset();
    bannerAd.reset();
    mInstance = nullptr;
}

cb::AdMediation& AdsController::Service() {
    // The override is looked up at each call: set it before Awake and keep it until OnDestroy, or
    // the unsubscribing goes to another object than the subscribing did.
    if (service) return *service;
    return cb::HouseAdMediation::Get();
}

bool AdsController::StoredConsent() {
    return UserDataController::GetGDPRToggleStatus() &&
           UserDataController::GetGDPRVersion() != std::string(UserDataKeys::kGDPRVersionDefault);
}

void AdsController::ConsentGiven() {
    consentGiven_ = true;
    if (!mInstance) return;  // the controller initialises when it is created
    // A withdrawal leaves the service initialised, so renewed consent only rebuilds the units. If
    // a start is still running, InitialiseService returns at once and OnSdkInitialised creates
    // them later.
    if (mInstance->initialised_)
        mInstance->CreateAdUnits();
    else
        mInstance->InitialiseService();
}

void AdsController::ConsentWithdrawn() {
    consentGiven_ = false;
    if (!mInstance) return;
    // Ends the waiting retries; one left over could otherwise load a unit created after consent is
    // given again.
    mInstance->StopAllCoroutines();
    // Hiding comes before the resets because HideBanner does nothing once the unit is gone.
    mInstance->HideBanner();
    mInstance->interstitialAd.reset();
    mInstance->bannerAd.reset();
}

void AdsController::InitialiseService() {
    // A start that is running or has succeeded is not repeated, which also keeps the two handlers
    // from being subscribed twice.
    if (initialising_ || initialised_) return;
    initialising_ = true;
    cb::AdMediation& s = Service();
    // Both handlers are in place before Initialise, so an answer that arrives during the call is
    // not lost.
    s.OnSdkInitialisedEvent.Subscribe(this, &AdsController::OnSdkInitialised);
    s.OnSdkInitialiseFailedEvent.Subscribe(this, &AdsController::OnSdkInitialiseFailed);
    s.Initialise(cb::AdSettings::Current().appKey, cb::Application::deviceUniqueIdentifier());
}

void AdsController::OnSdkInitialised() {
    initialising_ = false;
    initialised_ = true;
    cb::Log::Info("Ads: service initialised");
    // Consent may have been withdrawn while the service was starting; the units then wait for the
    // next ConsentGiven.
    if (consentGiven_) CreateAdUnits();
}

void AdsController::OnSdkInitialiseFailed(const cb::AdError& error) {
    initialising_ = false;
    cb::Log::Info("Ads: service initialisation failed: " + Describe(error) + "; no adverts this run");
}

void AdsController::CreateAdUnits() {
    // Existing units are kept, since replacing them would drop their loaded adverts and their
    // handlers.
    if (interstitialAd || bannerAd) return;
    const cb::AdSettings& settings = cb::AdSettings::Current();
    interstitialAd = Service().CreateInterstitial(settings.interstitialAdUnit);
    bannerAd = Service().CreateBanner(settings.bannerAdUnit);
    SubscribeInterstitial();
    SubscribeBanner();
    // With the setting off the units exist but stay unloaded; ShowBanner and ShowInterstitial test
    // the same setting.
    if (UserDataController::GetAdMob()) {
        interstitialAd->Load();
        bannerAd->Load();
    }
}

void AdsController::SubscribeInterstitial() {
    cb::InterstitialAd& ad = *interstitialAd;
    // A success ends the row of failures, so the next failure waits 2 s again.
    ad.OnAdLoadedEvent.Subscribe([this](const cb::AdInfo&) { retryAttemptInterstitial = 0; });
    ad.OnAdLoadFailedEvent.Subscribe([this](const std::string& unit, const cb::AdError& error) {
        // Counted before the delay is worked out: the first failure gives 1 and so 2 s, the third
        // gives 3 and so 8 s.
        ++retryAttemptInterstitial;
        const float delay = RetryDelay(retryAttemptInterstitial);
        cb::Log::Info("Ads: interstitial " + unit + " failed to load: " + Describe(error) + "; retry in " +
                      std::to_string(static_cast<int>(delay)) + " s");
        StartCoroutine(LoadInterstitialAfter(delay));
    });
    ad.OnAdDisplayedEvent.Subscribe(
        [](const cb::AdInfo& i) { cb::Log::Info("Ads: interstitial displayed: " + i.creativeIdentifier); });
    ad.OnAdDisplayFailedEvent.Subscribe([](const cb::AdError& error, const cb::AdInfo&) {
        cb::Log::Info("Ads: interstitial display failed: " + Describe(error));
    });
    ad.OnAdClickedEvent.Subscribe(
        [](const cb::AdInfo& i) { cb::Log::Info("Ads: interstitial clicked: " + i.clickAddress); });
    ad.OnAdHiddenEvent.Subscribe([this](const cb::AdInfo&) {
        // The next interstitial is fetched as soon as this one closes, so that it can be ready by
        // the next offer.
        if (interstitialAd) interstitialAd->Load();
    });
    ad.OnAdInfoChangedEvent.Subscribe([](const cb::AdInfo& i) {
        cb::Log::Info("Ads: interstitial info changed: " + i.creativeIdentifier);
    });
}

void AdsController::SubscribeBanner() {
    cb::BannerAd& ad = *bannerAd;
    ad.OnAdLoadedEvent.Subscribe([this](const cb::AdInfo&) {
        retryAttemptBanner = 0;
        // A fresh banner shows itself; only a prison round keeps it up.
        if (cb::SceneManager::activeSceneName().find("ZTScene") == std::string::npos) HideBanner();
    });
    ad.OnAdLoadFailedEvent.Subscribe([this](const std::string& unit, const cb::AdError& error) {
        // The banner has its own count, so failures of the interstitial do not lengthen its wait.
        ++retryAttemptBanner;
        const float delay = RetryDelay(retryAttemptBanner);
        cb::Log::Info("Ads: banner " + unit + " failed to load: " + Describe(error) + "; retry in " +
                      std::to_string(static_cast<int>(delay)) + " s");
        StartCoroutine(LoadBannerAfter(delay));
    });
    ad.OnAdClickedEvent.Subscribe(
        [](const cb::AdInfo& i) { cb::Log::Info("Ads: banner clicked: " + i.clickAddress); });
    ad.OnAdDisplayedEvent.Subscribe(
        [](const cb::AdInfo& i) { cb::Log::Info("Ads: banner displayed: " + i.creativeIdentifier); });
    ad.OnAdDisplayFailedEvent.Subscribe([](const cb::AdError& e, const cb::AdInfo&) {
        cb::Log::Info("Ads: banner display failed: " + Describe(e));
    });
    ad.OnAdCollapsedEvent.Subscribe([](const cb::AdInfo&) { cb::Log::Info("Ads: banner collapsed"); });
    ad.OnAdLeftApplicationEvent.Subscribe(
        [](const cb::AdInfo&) { cb::Log::Info("Ads: banner left the application"); });
    ad.OnAdExpandedEvent.Subscribe([](const cb::AdInfo&) { cb::Log::Info("Ads: banner expanded"); });
}

// Two to the power of the count, held between 1 and 6: 0 gives 2 s, 5 gives 32 s, and 7 is cut to
// 6 and gives 64 s.
float AdsController::RetryDelay(std::int32_t attempts) {
    return std::pow(2.0f, static_cast<float>(std::clamp(attempts, 1, 6)));
}

cb::Task AdsController::LoadInterstitialAfter(float seconds) {
    co_await cb::Seconds(seconds);
    // The unit can have been dropped during the wait, so it is tested after the wait and not
    // before.
    if (interstitialAd) interstitialAd->Load();
}

cb::Task AdsController::LoadBannerAfter(float seconds) {
    co_await cb::Seconds(seconds);
    if (bannerAd) bannerAd->Load();
}

void AdsController::ShowBanner() {
    if (!UserDataController::GetAdMob() || !bannerAd) return;
    bannerAd->Show();
}

void AdsController::HideBanner() {
    if (bannerAd) bannerAd->Hide();
}

void AdsController::ShowInterstitial(std::uint32_t rate) {
    if (!UserDataController::GetAdMob() || !interstitialAd) return;
    const int draw = cb::Random::Range(1, 100);
    // A draw up to and including the rate passes: with rate 20 a draw of 20 goes on and 21 stops,
    // and rate 0 stops every draw.
    if (static_cast<std::uint32_t>(draw) > rate) return;
    if (interstitialAd->IsReady()) {
        interstitialAd->Show();
    } else {
        cb::Log::Info("Ads: interstitial not ready; loading one");
        // This offer shows nothing; the load serves a later one.
        interstitialAd->Load();
    }
}

void AdsController::OnApplicationPause(bool paused) {
    cb::Log::Info(paused ? "Ads: application paused" : "Ads: application resumed");
    // Before the service has started a pause is only logged, so an app without consent sends it
    // nothing.
    if (initialised_) Service().SetPaused(paused);
}

void AdsController::Register() {
    using A = AdsController;
    cb::RegisterComponent<A>("AdsController")
        .Field("retryAttemptInterstitial", &A::retryAttemptInterstitial)
        .Field("retryAttemptBanner", &A::retryAttemptBanner)
        .Message("ShowBanner", &A::ShowBanner)
        .Message("HideBanner", &A::HideBanner)
        .Message("OnApplicationPause", &A::OnApplicationPause);
}
