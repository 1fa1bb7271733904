// The client's world (every type registered, settings in memory) with the example advert site and a
// privacy-version file served on loopback, and the advert settings pointed at them.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "HouseAdsFixture.h"
#include "MenuFixture.h"
#include "ads/AdsController.h"
#include "ads/OutsideAddresses.h"
#include "platform/ads/AdSettings.h"
#include "platform/web/OutsideLink.h"
#include "platform/web/WebRequests.h"
#include "progress/UserDataController.h"

// Starts a loopback web server with the advert site and a privacy answer the test can switch, then
// points the process-wide advert settings and outside addresses at it. Requests run on the
// server's own threads, so what they share with the test is atomic or guarded by hitsMutex. A test
// sets `privacy`, loads a scene, steps frames with StepWeb until the answer has had its effect,
// and can count the paths asked for. SetUp saves the settings before changing them and TearDown
// puts them back, so a fixture that overrides either must call it.
class AdsFixture : public cb::client::MenuFixture {
  protected:
    // What the privacy-version address answers.
    enum class Privacy { Version, NewerVersion, Missing, Garbage, Slow };
    // Atomic because the test thread switches it while a server thread may be reading it; a change
    // takes effect from the next request.
    std::atomic<Privacy> privacy{Privacy::Version};

    void SetUp() override {
        MenuFixture::SetUp();
        ASSERT_TRUE(std::filesystem::exists(AdSiteFolder() + "/manifest.json"));
        http.server.Get(
            "/test/privacy-version.json", [this](const httplib::Request&, httplib::Response& res) {
                switch (privacy.load()) {
                    case Privacy::Version:
                        res.set_content("{\"KD\": \"v1.0.0\", \"Other\": \"v9\"}", "application/json");
                        break;
                    case Privacy::NewerVersion:
                        res.set_content("{\"KD\": \"v2.0.0\"}", "application/json");
                        break;
                    case Privacy::Missing:
                        res.status = 404;
                        break;
                    case Privacy::Garbage:
                        res.set_content("<html><body>Service Unavailable</body></html>", "text/html");
                        break;
                    case Privacy::Slow:
                        // Up to 40 naps of 50 ms, so about 2 s in all. The wait is cut into naps
                        // so that `stopping` can end it early.
                        for (int i = 0; i < 40 && !stopping; ++i)
                            std::this_thread::sleep_for(std::chrono::milliseconds(50));
                        res.set_content("{\"KD\": \"v1.0.0\"}", "application/json");
                        break;
                }
            });
        http.server.set_mount_point("/", AdSiteFolder());
        // Runs ahead of the routes for each request, so a path that ends in a 404 is counted too.
        // Returning Unhandled lets the normal routing go on; Handled would end the request here.
        http.server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(hitsMutex);
            hits.push_back(req.path);
            return httplib::Server::HandlerResponse::Unhandled;
        });
        ASSERT_TRUE(http.Start());
        // Copies, taken before the assignments below, because Current() hands out the shared
        // object itself.
        savedAds = cb::AdSettings::Current();
        savedAddresses = OutsideAddresses::Current();
        // The process id and the test's name keep test processes running side by side out of each
        // other's cache.
        cacheDir = std::filesystem::temp_directory_path() /
                   ("cellbreak-ads-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(cacheDir);
        cb::AdSettings& s = cb::AdSettings::Current();
        s.appKey = "ce11b4ea";
        s.interstitialAdUnit = "cellbreakinters1";
        s.bannerAdUnit = "cellbreakbanner1";
        s.siteAddress = http.Url("/");
        s.cacheDir = cacheDir.string();
        OutsideAddresses& a = OutsideAddresses::Current();
        a.privacyVersion = http.Url("/test/privacy-version.json");
        a.privacyPolicy = http.Url("/privacy.html");
        a.termsOfUse = http.Url("/terms.html");
        a.socialPage = "https://cellbreak.example/social";
        // Consent is static state, so one given in an earlier test of the same process would
        // otherwise still hold here.
        AdsController::ConsentWithdrawn();
        // A first run of the app: a new user, with adverts on.
        UserDataController::RunNewUserCheck();
        cb::OutsideLink::SetMode(cb::OutsideLink::Mode::LogOnly);
        cb::OutsideLink::ClearOpened();
    }
    void TearDown() override {
        // Set first, so that a Slow answer still napping ends within about 50 ms and does not hold
        // up the server's shutdown.
        stopping = true;
        MenuFixture::TearDown();
        AdsController::ConsentWithdrawn();
        cb::AdSettings::Current() = savedAds;
        OutsideAddresses::Current() = savedAddresses;
        std::filesystem::remove_all(cacheDir);
    }

    // Steps frames (fixed delta) until `done`, waiting for web results in real time between them.
    template <class Done>
    bool StepWeb(Done done, int frames = 600) {
        // Two limits apply, the frame count in game time and 8 s of real time, and whichever comes
        // first ends the loop.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        for (int i = 0; i < frames && !done(); ++i) {
            if (std::chrono::steady_clock::now() > until) break;
            // Frames with a fixed delta run much faster than real time, so without this wait the
            // frame budget could be spent before the loopback answer arrives.
            if (auto* web = world.GetSystem<cb::WebRequests>(); web && web->pending() > 0)
                web->WaitForResult(0.05);
            Step();
        }
        // Asked once more, so that a condition met by the very last frame still counts.
        return done();
    }
    int Hits(const std::string& prefix) {
        std::lock_guard lock(hitsMutex);
        int n = 0;
        // Matches the start of the path: "/test/" counts a request for
        // "/test/privacy-version.json".
        for (const auto& h : hits) n += h.starts_with(prefix) ? 1 : 0;
        return n;
    }
    int AllHits() {
        std::lock_guard lock(hitsMutex);
        return static_cast<int>(hits.size());
    }

    // What the server's handlers touch is declared before the server, so it outlives the
    // server's threads (members go in reverse order).
    std::atomic<bool> stopping{false};
    std::mutex hitsMutex;
    std::vector<std::string> hits;
    LocalHttpServer http;
    std::filesystem::path cacheDir;
    cb::AdSettings savedAds;
    OutsideAddresses savedAddresses;
};
