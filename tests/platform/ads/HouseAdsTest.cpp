// The house-ads provider: the interstitial and banner life cycles against the example site, the
// failures a real network gives, the picture cache, and what the overlay draws and the touches it takes.
#include <gtest/gtest.h>

#include "HouseAdsFixture.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/DrawList2D.h"

using namespace cb;

namespace {

// Touches count from the bottom-left of the screen; the layout from the top-left.
void TapAt(World& world, Vector2 topLeft) {
    // Flips y into touch coordinates: on a screen 720 high, a point 700 from the top becomes 20
    // from the bottom. The step between begin and end gives the press a frame of its own before
    // the release.
    Input::BeginTouch(7, Vector2(topLeft.x, static_cast<float>(Screen::height()) - topLeft.y));
    world.Step(0.02f);
    Input::EndTouch(7);
    world.Step(0.02f);
}

// What the game's behaviours see of the touches in Update, after the provider had its turn.
struct TouchProbe : Behaviour {
    // Phases in the order the frames delivered them, so a test can tell a touch that was passed on
    // from one that was cancelled.
    std::vector<TouchPhase> seen;
    void Update() override {
        for (const Touch& t : Input::touches()) seen.push_back(t.phase);
    }
};

TouchProbe* AddProbe(World& world) {
    auto* probe = GameObject::Create("Probe")->AddComponent<TouchProbe>();
    // Taken before the test begins its touch, so the first phase recorded belongs to that touch.
    world.Step(0.02f);
    return probe;
}

Vector2 Centre(const Rect& r) {
    return Vector2(r.x + r.width / 2, r.y + r.height / 2);
}

// Waits for either event, so a refused key ends the wait and returns false. The handlers are
// subscribed before the call, and the check straight after it holds the provider to answering in a
// later step.
bool Initialise(World& world, HouseAdMediation& ads, std::string_view key = "ce11b4ea") {
    bool ok = false, failed = false;
    ads.OnSdkInitialisedEvent.Subscribe([&] { ok = true; });
    ads.OnSdkInitialiseFailedEvent.Subscribe([&](const AdError&) { failed = true; });
    ads.Initialise(key, "device-1");
    EXPECT_FALSE(ok) << "notifications never come inside the call";
    StepUntil(world, [&] { return ok || failed; });
    return ok;
}

}  // namespace

// Collects the events as text in one list, so the final comparison proves their order as well as
// their number. The second load then shows that the same object can be used again after it closes.
TEST_F(HouseAdsFixture, InterstitialLoadsShowsTakesTheClickAndCloses) {
    auto& ads = HouseAdMediation::Get();
    ASSERT_TRUE(Initialise(world, ads));
    auto inter = ads.CreateInterstitial("cellbreakinters1");
    std::vector<std::string> seen;
    inter->OnAdLoadedEvent.Subscribe(
        [&](const AdInfo& i) { seen.push_back("loaded " + i.creativeIdentifier); });
    inter->OnAdDisplayedEvent.Subscribe([&](const AdInfo&) { seen.push_back("displayed"); });
    inter->OnAdClickedEvent.Subscribe([&](const AdInfo&) { seen.push_back("clicked"); });
    inter->OnAdHiddenEvent.Subscribe([&](const AdInfo&) { seen.push_back("hidden"); });
    inter->Load();
    ASSERT_TRUE(StepUntil(world, [&] { return inter->IsReady(); }));
    inter->Show();
    // Showing uses up the loaded ad, so another Load is needed before the next one is ready.
    EXPECT_FALSE(inter->IsReady());

    DrawList2D list;
    list.Begin(Screen::width(), Screen::height());
    ads.DrawOverlay(list);
    // Asks the layout for the same rectangle the overlay should use for a 960 by 540 picture. Its
    // width then picks the picture out among whatever else the overlay draws.
    const Rect picture = HouseAdLayout::InterstitialPicture(1280, 720, 960, 540);
    bool drawn = false;
    for (const auto& item : list.items())
        drawn |= item.kind == DrawItem2D::Kind::Texture && item.rect.width == picture.width;
    EXPECT_TRUE(drawn);

    TapAt(world, Centre(picture));
    ASSERT_EQ(OutsideLink::opened().size(), 1u);
    EXPECT_EQ(OutsideLink::opened()[0], site.Url("/promo/arena.html"));
    // The click on the picture did not close the ad, so closing takes a tap of its own. That tap
    // adds "hidden" to the list and no second "clicked".
    TapAt(world, Centre(HouseAdLayout::CloseButton(1280, 720)));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"loaded interstitial-arena", "displayed", "clicked", "hidden"}));

    // The next load rotates to the other creative.
    inter->Load();
    ASSERT_TRUE(StepUntil(world, [&] { return inter->IsReady(); }));
    EXPECT_EQ(seen.back(), "loaded interstitial-teams");
}

TEST_F(HouseAdsFixture, AnInterstitialTakesEveryTouchWhileItShows) {
    auto& ads = HouseAdMediation::Get();
    ASSERT_TRUE(Initialise(world, ads));
    auto inter = ads.CreateInterstitial("cellbreakinters1");
    inter->Load();
    ASSERT_TRUE(StepUntil(world, [&] { return inter->IsReady(); }));
    inter->Show();
    TouchProbe* probe = AddProbe(world);
    Input::BeginTouch(3, Vector2(5, 5));  // a corner outside the picture
    world.Step(0.02f);
    // The game sees the touch as cancelled and never as begun, so a press beside the picture
    // cannot work the controls underneath.
    EXPECT_EQ(probe->seen, std::vector<TouchPhase>{TouchPhase::Canceled});
    EXPECT_TRUE(OutsideLink::opened().empty());
    // Touch 3 was never ended and the input state is static, so it is dropped here and not left
    // for the next test.
    Input::Reset();
}

TEST_F(HouseAdsFixture, BannerShowsItselfWhenLoadedHidesAndTakesOnlyItsOwnTouches) {
    auto& ads = HouseAdMediation::Get();
    ASSERT_TRUE(Initialise(world, ads));
    auto banner = ads.CreateBanner("cellbreakbanner1");
    int left = 0;
    banner->OnAdLeftApplicationEvent.Subscribe([&](const AdInfo&) { ++left; });
    banner->Load();
    // No Show call is made: unlike the interstitial, the banner appears once its load completes.
    ASSERT_TRUE(StepUntil(world, [&] { return banner->IsShowing(); }));

    const Rect strip = HouseAdLayout::Banner(1280, 720);
    TouchProbe* probe = AddProbe(world);
    // Touch coordinates count from the bottom, so y = 700 is 20 below the top edge of the 720 high
    // screen.
    Input::BeginTouch(4, Vector2(640, 700));  // high up the screen: not the banner's
    world.Step(0.02f);
    EXPECT_EQ(probe->seen, std::vector<TouchPhase>{TouchPhase::Began});
    // Drops the held touch, so that the tap on the strip is the only one in play.
    Input::Reset();
    TapAt(world, Centre(strip));
    ASSERT_EQ(OutsideLink::opened().size(), 1u);
    EXPECT_EQ(OutsideLink::opened()[0], site.Url("/promo/escape.html"));
    EXPECT_EQ(left, 1);

    banner->Hide();
    DrawList2D list;
    list.Begin(1280, 720);
    ads.DrawOverlay(list);
    EXPECT_TRUE(list.items().empty());
    TapAt(world, Centre(strip));
    EXPECT_EQ(OutsideLink::opened().size(), 1u) << "a hidden banner takes no click";
}

TEST_F(HouseAdsFixture, PicturesComeFromTheCacheOnceFetched) {
    {
        // The inner scope destroys this world before the second is made, so the pictures can only
        // carry over through the cache folder.
        World first;
        auto& ads = HouseAdMediation::Get();
        ASSERT_TRUE(Initialise(first, ads));
        auto banner = ads.CreateBanner("cellbreakbanner1");
        banner->Load();
        ASSERT_TRUE(StepUntil(first, [&] { return banner->IsShowing(); }));
        EXPECT_EQ(ads.pictureFetches(), 1);
    }
    World second;
    auto& ads = HouseAdMediation::Get();
    ASSERT_TRUE(Initialise(second, ads));
    auto banner = ads.CreateBanner("cellbreakbanner1");
    banner->Load();
    ASSERT_TRUE(StepUntil(second, [&] { return banner->IsShowing(); }));
    // The count starts again with the second world. Zero here while the banner still shows means
    // its picture was read from disk, and the server's single hit below confirms it from the other
    // side.
    EXPECT_EQ(ads.pictureFetches(), 0);
    EXPECT_EQ(Hits("/creatives/banner-escape.png"), 1);
}

TEST_F(HouseAdsFixture, AnInvalidAppKeyFailsInitialisation) {
    auto& ads = HouseAdMediation::Get();
    // Among these are upper-case letters, seven characters, nine characters and a letter that is
    // not a hex digit. The accepted key is eight lower-case hex digits.
    for (const char* key : {"", "CE11B4EA", "ce11b4e", "ce11b4eaa", "zz11b4ea"})
        EXPECT_FALSE(Initialise(world, ads, key)) << key;
    EXPECT_FALSE(ads.IsInitialised());
}

// A second loopback server that answers whatever a case needs.
TEST_F(HouseAdsFixture, LoadFailuresAreReportedLikeANetworkWould) {
    LocalHttpServer bad;
    // A successful answer with the wrong content: the request works, but the body is no manifest,
    // which is InvalidResponse and not NoFill.
    bad.server.Get("/garbage/manifest.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>down for maintenance</html>", "text/html");
    });
    // This manifest is well formed and lists the app key and the banner unit, so the load gets as
    // far as the creative itself.
    bad.server.Get("/notpng/manifest.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            R"J({"apps":["ce11b4ea"],"units":{"cellbreakbanner1":{"format":"banner","creatives":["x"]}},
                           "creatives":{"x":{"image":"x.png","click":"javascript:alert(1)"}}})J",
            "application/json");
    });
    // The content type claims a PNG while the bytes are plain text.
    bad.server.Get("/notpng/x.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("not a picture", "image/png");
    });
    ASSERT_TRUE(bad.Start());
    struct Case {
        std::string site, appKey, unit;
        AdErrorCode expected;
    };
    // Nothing is expected to answer on port 1, which gives NoConnection. Under /missing/ the
    // server does answer, but it has no such page, and that counts as NoFill. The key 0000ffff has
    // the right form, so it passes Initialise and is refused only at the load.
    const std::vector<Case> cases = {
        {"", "ce11b4ea", "cellbreakbanner1", AdErrorCode::NoConnection},
        {"http://127.0.0.1:1/", "ce11b4ea", "cellbreakbanner1", AdErrorCode::NoConnection},
        {bad.Url("/missing/"), "ce11b4ea", "cellbreakbanner1", AdErrorCode::NoFill},
        {bad.Url("/garbage/"), "ce11b4ea", "cellbreakbanner1", AdErrorCode::InvalidResponse},
        {bad.Url("/notpng/"), "ce11b4ea", "cellbreakbanner1", AdErrorCode::InvalidResponse},
        {site.Url("/"), "ce11b4ea", "cellbreakunknown", AdErrorCode::NoFill},
        {site.Url("/"), "ce11b4ea", "cellbreakinters1", AdErrorCode::NoFill},  // not a banner unit
        {site.Url("/"), "0000ffff", "cellbreakbanner1", AdErrorCode::InvalidConfiguration},
    };
    for (const auto& c : cases) {
        // A new world per row, with the address changed before the provider is fetched and
        // initialised, so each row loads from its own site.
        World w;
        AdSettings::Current().siteAddress = c.site;
        auto& ads = HouseAdMediation::Get();
        ASSERT_TRUE(Initialise(w, ads, c.appKey));
        auto banner = ads.CreateBanner(c.unit);
        // Stays empty until the failure event arrives, so it serves both as the signal to stop
        // stepping and as the record of the code.
        std::optional<AdError> failure;
        banner->OnAdLoadFailedEvent.Subscribe([&](const std::string&, const AdError& e) { failure = e; });
        banner->Load();
        ASSERT_TRUE(StepUntil(w, [&] { return failure.has_value(); })) << c.site << " " << c.unit;
        EXPECT_EQ(failure->code, c.expected) << c.site << " " << c.unit << ": " << failure->message;
        EXPECT_FALSE(banner->IsShowing());
    }
}

// Checks the two format rules without a world or server. The letter g falls just outside the hex
// digits, and a unit identifier may hold neither capitals nor a hyphen.
TEST(AdSettingsFormat, AppKeyAndAdUnits) {
    EXPECT_TRUE(IsValidAppKey("ce11b4ea"));
    EXPECT_FALSE(IsValidAppKey("ce11b4eg"));
    EXPECT_TRUE(IsValidAdUnitIdentifier("cellbreakbanner1"));
    EXPECT_FALSE(IsValidAdUnitIdentifier("CellbreakBanner1"));
    EXPECT_FALSE(IsValidAdUnitIdentifier("cellbreak-banner"));
}
