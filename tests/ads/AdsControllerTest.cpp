// AdsController: consent before any request, the ads flag, the retry back-off on the engine's
// clock, the interstitial's chance, and the banner that only a prison round keeps.
#include <gtest/gtest.h>

#include <cmath>

#include "AdsFixture.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/HouseAds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/DrawList2D.h"
#include "progress/UserDataController.h"
#include "progress/UserDataKeys.h"

namespace {

// A scene of its own holding only the controller, under the given name.
std::string ControllerScene(const std::string& name) {
    // The name is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    return R"({"scene": ")" + name +
           R"(", "objects": [{"name": "AdsController", "components": [{"type": "AdsController"}]}]})";
}

// The helpers reach the controller through AdsController::mInstance, so a test must call
// LoadController before it uses any that go through ads().
class AdsControllerTest : public AdsFixture {
  protected:
    void LoadController(const std::string& sceneName) {
        std::string error;
        // A failed ASSERT returns from this helper only, which is why it returns void; the calling
        // test carries on.
        ASSERT_TRUE(world.LoadSceneText(ControllerScene(sceneName), sceneName, &error)) << error;
        Step();
        ASSERT_NE(AdsController::mInstance, nullptr);
    }
    AdsController& ads() { return *AdsController::mInstance; }
    // The ad object does not exist before consent, so the pointer is tested first.
    bool InterstitialReady() { return ads().interstitialAd && ads().interstitialAd->IsReady(); }
    bool BannerShowing() { return ads().bannerAd && ads().bannerAd->IsShowing(); }
    bool InterstitialShowing() {
        // The provider draws something full screen only while an interstitial is up.
        cb::DrawList2D list;
        list.Begin(1280, 720);
        cb::HouseAdMediation::Get().DrawOverlay(list);
        // A texture must be taller than 300 on the 720-high list to count, so shorter pieces of
        // the overlay are passed over.
        for (const auto& item : list.items())
            if (item.kind == cb::DrawItem2D::Kind::Texture && item.rect.height > 300) return true;
        return false;
    }
};

TEST_F(AdsControllerTest, NothingIsRequestedBeforeConsent) {
    LoadController("MainMenu");
    // The later check compares with this value instead of zero, so it covers just the fetches made
    // from here on.
    const auto fetches = cb::WebRequests::totalFetches();
    Step(120);
    EXPECT_FALSE(cb::HouseAdMediation::Get().IsInitialised()) << "the device identifier waits for consent";
    EXPECT_EQ(ads().interstitialAd, nullptr);
    ads().ShowBanner();
    // Rate 99 shows on every offer in the chance test below, so a missing interstitial here cannot
    // be put down to luck.
    ads().ShowInterstitial(99);
    Step(10);
    EXPECT_EQ(cb::WebRequests::totalFetches(), fetches);
    EXPECT_EQ(AllHits(), 0);

    AdsController::ConsentGiven();
    EXPECT_TRUE(StepWeb([&] { return InterstitialReady(); }));
    EXPECT_TRUE(cb::HouseAdMediation::Get().IsInitialised());
}

TEST_F(AdsControllerTest, WithTheAdsFlagOffNothingIsLoadedOrShown) {
    UserDataController::SetAdMob(0);
    AdsController::ConsentGiven();
    LoadController("ZTSceneProbe");
    Step(60);
    // Without this check the test could pass merely because the service never started, and not
    // because of the flag.
    ASSERT_TRUE(cb::HouseAdMediation::Get().IsInitialised());
    ads().ShowBanner();
    ads().ShowInterstitial(99);
    Step(60);
    EXPECT_FALSE(BannerShowing());
    EXPECT_FALSE(InterstitialShowing());
    EXPECT_EQ(AllHits(), 0) << "no advert request with the ads flag off";
}

TEST_F(AdsControllerTest, TheAppPauseReachesTheServiceOnceItIsInitialised) {
    LoadController("MainMenu");
    ads().gameObject->SendMessage("OnApplicationPause", true);
    EXPECT_FALSE(cb::HouseAdMediation::Get().paused()) << "nothing reaches the service before consent";
    AdsController::ConsentGiven();
    ASSERT_TRUE(StepWeb([&] { return cb::HouseAdMediation::Get().IsInitialised(); }));
    Step();
    // The same message was expected to have no effect earlier; now that the service is initialised
    // it has to get through.
    ads().gameObject->SendMessage("OnApplicationPause", true);
    EXPECT_TRUE(cb::HouseAdMediation::Get().paused());
    ads().gameObject->SendMessage("OnApplicationPause", false);
    EXPECT_FALSE(cb::HouseAdMediation::Get().paused());
}

TEST_F(AdsControllerTest, ASecondControllerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    LoadController("MainMenu");
    AdsController* first = AdsController::mInstance;
    std::string error;
    ASSERT_TRUE(world.LoadSceneText(ControllerScene("ZTSceneProbe"), "ZTSceneProbe", &error)) << error;
    Step(2);
    EXPECT_EQ(AdsController::mInstance, first);
    // The pointer check alone would miss a second controller that stayed alive without becoming
    // the instance, so the live ones are counted as well.
    int controllers = 0;
    for (auto* c : world.FindObjectsOfType<AdsController>()) controllers += c ? 1 : 0;
    EXPECT_EQ(controllers, 1);
}

TEST_F(AdsControllerTest, FailedInterstitialLoadsBackOffOnTheEnginesClock) {
    cb::AdSettings::Current().siteAddress.clear();  // every load fails, as with no network
    AdsController::ConsentGiven();
    LoadController("ZTSceneProbe");
    std::vector<float> failedAt;
    ASSERT_TRUE(StepWeb([&] { return ads().interstitialAd != nullptr; }));
    // The subscription must be in place before the first failure. If that one were missed, the
    // recorded gaps would start at 4 s instead of 2 s.
    ads().interstitialAd->OnAdLoadFailedEvent.Subscribe(
        [&](const std::string&, const cb::AdError&) { failedAt.push_back(cb::Time::time()); });
    // 2 + 4 + 8 + 16 + 32 + 64 + 64 s of game time, and a little.
    const float dt = 0.05f;
    // Eight failures give seven gaps, 190 s in all. The bound of about 4000 steps of 0.05 s leaves
    // some 10 s to spare and ends the loop if the retries stop.
    for (int i = 0; i < static_cast<int>(200.0f / dt) && failedAt.size() < 8; ++i) world.Step(dt);
    ASSERT_GE(failedAt.size(), 8u);
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) {
        const float gap = failedAt[i + 1] - failedAt[i];
        EXPECT_GE(gap, expected[i] - 0.001f) << "retry " << i + 1;
        // Events fall on step boundaries, so a gap may run over by up to three steps: the third
        // must lie between 7.999 and 8.15 s.
        EXPECT_LE(gap, expected[i] + 3 * dt) << "retry " << i + 1;
    }
    EXPECT_GE(ads().retryAttemptInterstitial, 8);

    // A load that succeeds resets the count: the next failure waits 2 s again.
    cb::AdSettings::Current().siteAddress = http.Url("/");
    // A retry may already be waiting out the longest delay of 64 s when the address comes back, so
    // 70 s of game time covers it.
    for (int i = 0; i < static_cast<int>(70.0f / dt) && !InterstitialReady(); ++i) {
        // Game time steps faster than a real request is answered. Waiting while one is pending
        // keeps the loop from using up its 70 s before the reply arrives.
        if (auto* web = world.GetSystem<cb::WebRequests>(); web && web->pending() > 0)
            web->WaitForResult(0.05);
        world.Step(dt);
    }
    ASSERT_TRUE(InterstitialReady());
    EXPECT_EQ(ads().retryAttemptInterstitial, 0);
    EXPECT_FLOAT_EQ(AdsController::RetryDelay(1), 2.0f);
    EXPECT_FLOAT_EQ(AdsController::RetryDelay(6), 64.0f);
    // The delay doubles with each attempt up to 2^6 = 64 s at the sixth and must stay there,
    // however high the count goes.
    EXPECT_FLOAT_EQ(AdsController::RetryDelay(40), 64.0f);
}

TEST_F(AdsControllerTest, InterstitialChanceAtTheEdges) {
    // A fixed seed makes the draws repeat, so the count for rate 50 does not change from run to
    // run.
    cb::Random::InitState(1234);
    AdsController::ConsentGiven();
    LoadController("ZTSceneProbe");
    ASSERT_TRUE(StepWeb([&] { return InterstitialReady(); }));
    struct Case {
        unsigned rate;
        int offers;
        int atLeast, atMost;
    };
    // Rate 0 must never show and rate 99 must show on all 40 offers. For rate 50, the range 120 to
    // 185 brackets half of the 300 offers, 150, with room for the spread of the draws.
    for (const Case c : {Case{0, 200, 0, 0}, Case{99, 40, 40, 40}, Case{50, 300, 120, 185}}) {
        int shown = 0;
        for (int i = 0; i < c.offers; ++i) {
            // An ad has to be loaded before each offer; otherwise one that did not show might only
            // have been missing, and the count would no longer measure the rate.
            ASSERT_TRUE(StepWeb([&] { return InterstitialReady(); })) << "rate " << c.rate;
            ads().ShowInterstitial(c.rate);
            if (!InterstitialShowing()) continue;
            ++shown;
            cb::Input::PressKey(cb::KeyCode::Escape);  // the player closes it; the next one loads
            Step(2);
        }
        EXPECT_GE(shown, c.atLeast) << "rate " << c.rate;
        EXPECT_LE(shown, c.atMost) << "rate " << c.rate;
    }
}

TEST_F(AdsControllerTest, AFreshBannerStaysUpOnlyInPrisonRoundScenes) {
    AdsController::ConsentGiven();
    struct Case {
        std::string scene;
        bool staysUp;
    };
    for (const Case& c : {Case{"MainMenu", false}, Case{"ZTScene1_1", true}, Case{"LoadingToMenu", false},
                          Case{"ZTScene2_1", true}}) {
        LoadController(c.scene);
        ASSERT_TRUE(StepWeb([&] { return ads().bannerAd != nullptr; }));
        bool loaded = false;
        // The handler has to be attached before the banner's load finishes, or the wait below
        // would never see it.
        ads().bannerAd->OnAdLoadedEvent.Subscribe([&](const cb::AdInfo&) { loaded = true; });
        ASSERT_TRUE(StepWeb([&] { return loaded; })) << c.scene;
        // The banner is judged a few steps after its load and not at that instant, which leaves
        // time for it to be hidden again.
        Step(5);
        EXPECT_EQ(BannerShowing(), c.staysUp) << c.scene;
        // The pause button hides it; resume shows it again (while the ads flag is on).
        ads().HideBanner();
        EXPECT_FALSE(BannerShowing());
        // An explicit show must work in all four scenes, the menu included; the scene decides only
        // whether a fresh banner stays up by itself.
        ads().ShowBanner();
        EXPECT_TRUE(BannerShowing()) << c.scene;
        // A controller survives scene loads and a second one destroys itself, so without this the
        // next case would run on the old controller and its banner. The immediate form clears
        // mInstance in time for the check that follows.
        cb::Object::DestroyImmediate(ads().gameObject);  // the next case starts with a fresh controller
        ASSERT_EQ(AdsController::mInstance, nullptr);
    }
}

}  // namespace
