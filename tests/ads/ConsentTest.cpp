// The main menu's consent check on the shipped scene: the privacy-version file matching, differing,
// missing, garbage or slow; the terms accepted by real taps; the privacy panels; the wipe.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/MainMenuConsent.h"
#include "frontend/MainMenuDirector.h"
#include "platform/ads/HouseAds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/UIImageButton.h"
#include "progress/UserDataController.h"
#include "progress/UserDataKeys.h"

namespace {

// Drives the main menu's consent check from the outside: a test prepares the stored version and
// toggle, chooses the server's answer, opens the menu and looks at which panel came up. From there
// it goes on with real taps, and checks the panels, the saved settings, the adverts and the
// addresses opened. The stored settings must be in place before OpenMenu, because the check
// compares them with the server's answer while the menu loads. These paths name objects of the
// shipped scene, so renaming one there breaks the tests here.
const std::string kRoot = "UI Root/Root(Menu)/";
const std::string kMenuPanel = kRoot + "Panel(MainMenu)";
const std::string kTerms = kRoot + "Panel(Terms)";
const std::string kPrivacy = kRoot + "Panel(PrivacyData)";
const std::string kGameData = kRoot + "Panel(GameData)";

class ConsentTest : public AdsFixture {
  protected:
    // Loads the main menu and steps until the consent check has answered one way or the other.
    void OpenMenu() {
        Load("MainMenu");
        ASSERT_NE(MainMenuDirector::mInstance, nullptr);
        // Waits for either panel, so a wrong choice shows up in the caller's own checks and not as
        // a timeout. A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(StepWeb([&] { return Active(kMenuPanel) || Active(kTerms); }, 900))
            << "neither the menu nor the terms opened";
    }
    bool AcceptEnabled() {
        cb::GameObject* accept = world.Find(kTerms + "/Button(Accept)");
        // False also when the button is not found, so a check for "enabled" proves that it exists
        // as well.
        return accept && accept->GetComponent<cb::UIImageButton>()->isEnabled();
    }
};

TEST_F(ConsentTest, TheVersionFileDecidesWhetherTheTermsOpen) {
    struct Case {
        const char* name;
        Privacy answer;
        std::string accepted;
        bool toggle;
        bool termsOpen;
        bool adsConsented;
    };
    // The terms open when the file gives a version and the player has not accepted exactly that
    // one with the toggle on. With "v0.9.0" stored against "v1.0.0" they open although the toggle
    // is on; with "v1.0.0" stored they still open if it is off. Without a readable version the
    // menu opens, and adverts are allowed only where an earlier consent is stored.
    const std::vector<Case> cases = {
        {"versions match, consent on", Privacy::Version, "v1.0.0", true, false, true},
        {"versions differ", Privacy::Version, "v0.9.0", true, true, false},
        {"first start", Privacy::Version, "", false, true, false},
        {"versions match, consent off", Privacy::Version, "v1.0.0", false, true, false},
        {"file missing", Privacy::Missing, "", false, false, false},
        {"file missing, consented before", Privacy::Missing, "v1.0.0", true, false, true},
        {"not JSON", Privacy::Garbage, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one process and one fixture, so saved settings and consent must both be
        // cleared, or a row would inherit the result of the one before.
        cb::Prefs::DeleteAll();
        AdsController::ConsentWithdrawn();
        // An empty entry leaves the key unset, as on a first start, instead of storing an empty
        // string.
        if (!c.accepted.empty()) UserDataController::SetGDPRVersion(c.accepted);
        UserDataController::SetGDPRToggleStatus(c.toggle);
        privacy = c.answer;
        OpenMenu();
        EXPECT_EQ(Active(kTerms), c.termsOpen);
        EXPECT_EQ(Active(kMenuPanel), !c.termsOpen);
        EXPECT_EQ(AdsController::consentGiven(), c.adsConsented);
        EXPECT_EQ(MainMenuDirector::mInstance->needPopGDPRCanvas, c.termsOpen);
        if (c.termsOpen) {
            EXPECT_FALSE(AcceptEnabled()) << "accept waits for the check box";
        }
        // The 10-s fallback never opens the menu behind the terms.
        StepSeconds(10.5f);
        EXPECT_EQ(Active(kMenuPanel), !c.termsOpen);
    }
}

TEST_F(ConsentTest, ASlowServerCannotHoldTheMenu) {
    // Well below the 2 s the Slow answer takes, so the request gives up first. The value is static
    // and is put back by hand below; a failed ASSERT inside OpenMenu does not skip that, since it
    // returns only from OpenMenu.
    MainMenuConsent::requestTimeoutSeconds = 0.3;
    privacy = Privacy::Slow;
    std::vector<std::string> lines;
    // The sink holds a reference to `lines`, so the previous one must be back in place before this
    // test returns.
    auto previous = cb::Log::SetSink([&](cb::LogLevel level, std::string_view line) {
        if (level == cb::LogLevel::Error) lines.emplace_back(line);
    });
    OpenMenu();
    cb::Log::SetSink(previous);
    MainMenuConsent::requestTimeoutSeconds = 5.0;
    EXPECT_TRUE(Active(kMenuPanel));
    EXPECT_FALSE(Active(kTerms));
    // Must stay an ASSERT: front() on an empty vector below would be undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("GetGamePrivacyVersion"), std::string::npos) << lines.front();
}

// The fixture starts as a new user with no accepted version, so the terms open without further
// preparation.
TEST_F(ConsentTest, ThePlayerAcceptsTheTermsOnceByTicking) {
    OpenMenu();
    ASSERT_TRUE(Active(kTerms));
    EXPECT_FALSE(AdsController::consentGiven());
    EXPECT_FALSE(Tap(kTerms + "/Button(Accept)")) << "a disabled accept button takes no finger";

    ASSERT_TRUE(Tap(kTerms + "/Button(PrivacyPolicy)"));
    ASSERT_TRUE(Tap(kTerms + "/Button(TermsOfUse)"));
    // Compares the whole list, so the order matters and an extra opening would fail as well.
    EXPECT_EQ(cb::OutsideLink::opened(),
              (std::vector<std::string>{http.Url("/privacy.html"), http.Url("/terms.html")}));

    // Ticking alone already stores the toggle; the version is checked only after the accept button
    // has been tapped.
    ASSERT_TRUE(Tap(kTerms + "/Checkbox(Agree)"));
    EXPECT_TRUE(AcceptEnabled());
    EXPECT_TRUE(UserDataController::GetGDPRToggleStatus());
    ASSERT_TRUE(Tap(kTerms + "/Checkbox(Agree)"));
    EXPECT_FALSE(AcceptEnabled()) << "unticking disables accept again";
    ASSERT_TRUE(Tap(kTerms + "/Checkbox(Agree)"));

    ASSERT_TRUE(Tap(kTerms + "/Button(Accept)"));
    EXPECT_FALSE(Active(kTerms));
    // Accepting may lead to the rating panel in place of the menu, so either one passes.
    EXPECT_TRUE(Active(kMenuPanel) || Active(kRoot + "Panel(RatingPop)"));
    EXPECT_EQ(UserDataController::GetGDPRVersion(), "v1.0.0");
    EXPECT_TRUE(AdsController::consentGiven());
    // Loading takes several web answers spread over frames, hence StepWeb and not a single check.
    // The null tests come first because the controller or its advert may not exist yet.
    EXPECT_TRUE(StepWeb([&] {
        return AdsController::mInstance && AdsController::mInstance->interstitialAd &&
               AdsController::mInstance->interstitialAd->IsReady();
    })) << "adverts load once consent is given";

    // The next visit of the menu shows no terms (adverts off, so none covers the buttons).
    UserDataController::SetAdMob(0);
    // Going to the other panel's scene and back makes the menu run its consent check afresh.
    ASSERT_TRUE(Tap(kMenuPanel + "/Button(MoreGame)"));
    ASSERT_TRUE(Tap("UI Root/Panel(MoreGame)/Button(Back)"));
    ASSERT_TRUE(StepWeb([&] { return Active(kMenuPanel) || Active(kTerms); }, 900));
    EXPECT_FALSE(Active(kTerms));
}

// Here the toggle alone opens the terms, since the stored version already equals the server's.
TEST_F(ConsentTest, AcceptingTheSameVersionAgainStoresNothingNew) {
    UserDataController::SetGDPRVersion("v1.0.0");
    UserDataController::SetGDPRToggleStatus(false);
    OpenMenu();
    ASSERT_TRUE(Active(kTerms));
    // Filled only when there is a new version to store, so it stays empty while the versions
    // match.
    EXPECT_TRUE(MainMenuDirector::mInstance->gdprVersion.empty());
    ASSERT_TRUE(Tap(kTerms + "/Checkbox(Agree)"));
    ASSERT_TRUE(Tap(kTerms + "/Button(Accept)"));
    EXPECT_EQ(UserDataController::GetGDPRVersion(), "v1.0.0");
    EXPECT_FALSE(Active(kTerms));
}

TEST_F(ConsentTest, PrivacyPanelsAndTheWipeOfEverySavedSetting) {
    UserDataController::SetGDPRVersion("v1.0.0");
    UserDataController::SetGDPRToggleStatus(true);
    OpenMenu();
    ASSERT_TRUE(Active(kMenuPanel));
    // Three keys that have nothing to do with consent, one of each value type, show that the wipe
    // clears the whole store and not just a list of known keys.
    cb::Prefs::SetInt("Coins", 12345);
    cb::Prefs::SetString("SomeOtherKey", "kept?");
    cb::Prefs::SetFloat("Sensitivity", 0.7f);

    ASSERT_TRUE(Tap(kMenuPanel + "/Button(Privacy)"));
    EXPECT_TRUE(Active(kPrivacy));
    EXPECT_FALSE(Active(kMenuPanel));
    ASSERT_TRUE(Tap(kPrivacy + "/Button(CheckGameData)"));
    EXPECT_TRUE(Active(kGameData));
    EXPECT_FALSE(Active(kPrivacy));
    ASSERT_TRUE(Tap(kGameData + "/Button(Back)"));
    EXPECT_TRUE(Active(kPrivacy));
    ASSERT_TRUE(Tap(kPrivacy + "/Button(ShowAgreement)"));
    EXPECT_TRUE(Active(kTerms));
    EXPECT_TRUE(AcceptEnabled()) << "the terms shown again come with the box ticked";
    ASSERT_TRUE(Tap(kTerms + "/Button(Accept)"));
    ASSERT_TRUE(Tap(kMenuPanel + "/Button(Privacy)"));
    ASSERT_TRUE(Tap(kPrivacy + "/Button(Close)"));
    EXPECT_TRUE(Active(kMenuPanel));

    ASSERT_TRUE(Tap(kMenuPanel + "/Button(Privacy)"));
    ASSERT_TRUE(Tap(kPrivacy + "/Button(CheckGameData)"));
    // Includes the two consent keys: with them gone, the server's "v1.0.0" no longer matches
    // anything stored, which is why the terms open again at the end.
    std::vector<std::string> before = {"Coins", "SomeOtherKey", "Sensitivity",
                                       std::string(UserDataKeys::kGDPRVersion),
                                       std::string(UserDataKeys::kGDPRToggleStatus)};
    ASSERT_TRUE(Tap(kGameData + "/Button(DeleteGameData)"));
    EXPECT_EQ(Scene(), "MainMenu");
    for (const auto& key : before) EXPECT_FALSE(cb::Prefs::HasKey(key)) << key;
    EXPECT_FALSE(AdsController::consentGiven()) << "the wipe takes the consent with it";
    // The reloaded menu asks again.
    ASSERT_TRUE(StepWeb([&] { return Active(kMenuPanel) || Active(kTerms); }, 900));
    EXPECT_TRUE(Active(kTerms));
}

}  // namespace

namespace {

// The interstitial the provider has up, if any (it draws one full-screen picture while it shows).
bool InterstitialUp() {
    // Draws the provider's overlay into a scratch list, so the question can be asked between
    // frames without stepping the world. A texture counts as the interstitial when it is taller
    // than 300 of the 720 units.
    cb::DrawList2D list;
    list.Begin(1280, 720);
    cb::HouseAdMediation::Get().DrawOverlay(list);
    for (const auto& item : list.items())
        if (item.kind == cb::DrawItem2D::Kind::Texture && item.rect.height > 300) return true;
    return false;
}

TEST_F(ConsentTest, OpeningTheMenuPanelAgainMayShowAnInterstitial) {
    UserDataController::SetGDPRVersion("v1.0.0");
    UserDataController::SetGDPRToggleStatus(true);
    // The advert appears by chance, so a fixed seed makes the number of openings the same from run
    // to run.
    cb::Random::InitState(99);
    OpenMenu();
    ASSERT_TRUE(StepWeb([&] {
        return AdsController::mInstance && AdsController::mInstance->interstitialAd &&
               AdsController::mInstance->interstitialAd->IsReady();
    }));
    int openings = 0;
    // Closing the privacy panel opens the menu panel again, and each opening is a new draw at 20
    // in 99. Sixty misses in a row would have a chance of (79/99)^60, about one in a million, so
    // running out points to a real failure. The advert is looked for before each round, since once
    // it is up the taps no longer reach the menu.
    for (; openings < 60 && !InterstitialUp(); ++openings) {
        ASSERT_TRUE(Tap(kMenuPanel + "/Button(Privacy)"));
        ASSERT_TRUE(Tap(kPrivacy + "/Button(Close)"));
    }
    ASSERT_TRUE(InterstitialUp()) << "no interstitial in " << openings << " openings of the menu at 20 in 99";
    // The menu under it takes no touch while it shows: beside the picture nothing happens, on the
    // picture a touch is a click on the advert.
    ASSERT_TRUE(Tap(kMenuPanel + "/Button(Privacy)"));
    EXPECT_FALSE(Active(kPrivacy));
    EXPECT_TRUE(cb::OutsideLink::opened().empty());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Tap(kMenuPanel + "/Button(MoreGame)"));
        EXPECT_EQ(Scene(), "MainMenu");
        EXPECT_TRUE(InterstitialUp()) << "only its close button puts it away";
    }
    // Exactly the two taps on the picture; the earlier one beside it added nothing.
    ASSERT_EQ(cb::OutsideLink::opened().size(), 2u);
    EXPECT_EQ(cb::OutsideLink::opened()[0], http.Url("/promo/arena.html"));
}

}  // namespace

namespace {

TEST_F(ConsentTest, TheFollowButtonOpensTheSocialPageOnceAndThenStaysAway) {
    UserDataController::SetGDPRVersion("v1.0.0");
    UserDataController::SetGDPRToggleStatus(true);
    UserDataController::SetAdMob(0);  // no interstitial over the buttons
    OpenMenu();
    const std::string follow = kMenuPanel + "/Button(Follow)";
    ASSERT_TRUE(Active(follow));
    ASSERT_TRUE(Tap(follow));
    EXPECT_EQ(cb::OutsideLink::opened(), std::vector<std::string>{"https://cellbreak.example/social"});
    // The saved flag is what can carry over to the next visit, since the menu's scene is loaded
    // anew.
    EXPECT_EQ(cb::Prefs::GetInt(UserDataKeys::kFollowTwitter), 1);
    EXPECT_FALSE(Active(follow));
    // The next visit of the menu starts without it.
    ASSERT_TRUE(Tap(kMenuPanel + "/Button(MoreGame)"));
    ASSERT_TRUE(Tap("UI Root/Panel(MoreGame)/Button(Back)"));
    ASSERT_TRUE(StepWeb([&] { return Active(kMenuPanel); }, 900));
    EXPECT_FALSE(Active(follow));
    EXPECT_EQ(cb::OutsideLink::opened().size(), 1u);
}

}  // namespace

namespace {

// Goes through consent given, consent withdrawn by a newer version, and consent given again,
// within one run of the app.
TEST_F(ConsentTest, NewTermsHoldTheAdvertsOfTheRunUntilAccepted) {
    UserDataController::SetGDPRVersion("v1.0.0");
    UserDataController::SetGDPRToggleStatus(true);
    OpenMenu();
    ASSERT_TRUE(
        StepWeb([&] { return AdsController::mInstance && AdsController::mInstance->bannerAd != nullptr; }));
    // Switched only after the first visit, which had to match "v1.0.0" for the banner to be
    // created at all.
    privacy = Privacy::NewerVersion;
    UserDataController::SetAdMob(0);  // no interstitial over the buttons on the way
    ASSERT_TRUE(Tap(kMenuPanel + "/Button(MoreGame)"));
    ASSERT_TRUE(Tap("UI Root/Panel(MoreGame)/Button(Back)"));
    ASSERT_TRUE(StepWeb([&] { return Active(kTerms); }, 900));
    EXPECT_FALSE(AdsController::consentGiven());
    // Withdrawing consent must drop the banner already made, not just prevent new ones.
    EXPECT_EQ(AdsController::mInstance->bannerAd, nullptr);
    ASSERT_TRUE(Tap(kTerms + "/Checkbox(Agree)"));
    ASSERT_TRUE(Tap(kTerms + "/Button(Accept)"));
    EXPECT_TRUE(AdsController::consentGiven());
    EXPECT_NE(AdsController::mInstance->bannerAd, nullptr);
    // The version stored is the one the server gave on this visit, replacing "v1.0.0".
    EXPECT_EQ(UserDataController::GetGDPRVersion(), "v2.0.0");
}

}  // namespace
