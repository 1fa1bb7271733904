// A world with the house-ads provider and the example advert site (assets/adsite) on loopback.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LocalHttpServer.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/HouseAds.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/web/OutsideLink.h"

// Serves the example advert site from a loopback server and points the shared ad settings at it,
// so the provider's requests stay on this machine. The site folder lies under CELLBREAK_ASSETS, or
// under "assets" in the working directory when that is unset. Each request's path is recorded for
// Hits(), and TearDown puts the settings back and deletes the picture cache.
inline std::string AdSiteFolder() {
    const char* assets = std::getenv("CELLBREAK_ASSETS");
    return std::string(assets ? assets : "assets") + "/adsite";
}

class HouseAdsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(AdSiteFolder() + "/manifest.json")) << "no example advert site";
        site.server.set_mount_point("/", AdSiteFolder());
        // Runs on the server's threads while the test reads hits, hence the lock here and in
        // Hits().
        site.server.set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(hitsMutex);
            hits.push_back(req.path);
        });
        ASSERT_TRUE(site.Start()) << "no loopback port for the advert site";
        // Process id and test name keep parallel runs out of each other's cache; clearing it first
        // makes every test start without pictures.
        cacheDir = std::filesystem::temp_directory_path() /
                   ("cellbreak-adcache-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(cacheDir);
        // Has to be copied before the reference below starts changing the shared settings.
        saved = cb::AdSettings::Current();
        cb::AdSettings& s = cb::AdSettings::Current();
        s.appKey = "ce11b4ea";
        s.interstitialAdUnit = "cellbreakinters1";
        s.bannerAdUnit = "cellbreakbanner1";
        s.siteAddress = site.Url("/");
        s.cacheDir = cacheDir.string();
        cb::Screen::SetSize(1280, 720);
        cb::OutsideLink::SetMode(cb::OutsideLink::Mode::LogOnly);
        cb::OutsideLink::ClearOpened();
    }
    void TearDown() override {
        cb::AdSettings::Current() = saved;
        std::filesystem::remove_all(cacheDir);
    }
    int Hits(const std::string& prefix) {
        std::lock_guard lock(hitsMutex);
        int n = 0;
        for (const auto& h : hits) n += h.starts_with(prefix) ? 1 : 0;
        return n;
    }

    cb::World world;
    std::filesystem::path cacheDir;
    cb::AdSettings saved;
    // Touched by the server's handlers: declared before the server so they outlive its threads.
    std::mutex hitsMutex;
    std::vector<std::string> hits;
    LocalHttpServer site;
};
