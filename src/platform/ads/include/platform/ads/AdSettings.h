// AdSettings: the build's advertising settings (app key, ad units, the house-ads site and cache).
#pragma once

#include <string>

namespace cb {

// Defaults come from the build (CMake cache variables CELLBREAK_ADS_*); the environment variables
// CELLBREAK_ADS_APP_KEY, CELLBREAK_ADS_INTERSTITIAL_UNIT, CELLBREAK_ADS_BANNER_UNIT,
// CELLBREAK_ADS_SITE and CELLBREAK_ADS_CACHE override them; the client's options override both.
// They are not stored settings: wiping the saved data must not lose where adverts come from.
struct AdSettings {
    std::string appKey;
    std::string interstitialAdUnit;
    std::string bannerAdUnit;
    // Base address of the house-ads site ("http://127.0.0.1:8080/"), its manifest at
    // "manifest.json" below it. Empty: no adverts can load.
    std::string siteAddress;
    // Where fetched pictures are kept between runs.
    std::string cacheDir;

    static AdSettings FromBuildAndEnvironment();
    // The settings in use; read from the build and environment on first use.
    static AdSettings& Current();
};

}  // namespace cb
