// AdSettings and the formats of the mediation settings.
#include "platform/ads/AdSettings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ads/AdMediation.h"

#ifndef CELLBREAK_ADS_APP_KEY
// A build that defines this macro keeps its own value; at run time the environment variable of the
// same name wins over both.
#define CELLBREAK_ADS_APP_KEY ""
#endif
#ifndef CELLBREAK_ADS_INTERSTITIAL_UNIT
#define CELLBREAK_ADS_INTERSTITIAL_UNIT ""
#endif
#ifndef CELLBREAK_ADS_BANNER_UNIT
#define CELLBREAK_ADS_BANNER_UNIT ""
#endif
#ifndef CELLBREAK_ADS_SITE
#define CELLBREAK_ADS_SITE ""
#endif

namespace cb {

namespace {

// Only an unset variable takes the fallback. One that is set but empty comes back as an empty text
// and so overrides what was built in.
std::string FromEnv(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string(fallback);
}

// Here an empty variable counts as unset, unlike in `FromEnv`. With only HOME=/home/p the result
// is /home/p/.cache/cellbreak/ads; with neither variable the path is relative to the working
// directory.
std::string DefaultCacheDir() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/cellbreak/ads";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/cellbreak/ads";
    return "cellbreak-cache/ads";
}

bool AllOf(std::string_view s, std::size_t length, bool (*ok)(char)) {
    return s.size() == length && std::all_of(s.begin(), s.end(), ok);
}

}  // namespace

AdSettings AdSettings::FromBuildAndEnvironment() {
    AdSettings s;
    s.appKey = FromEnv("CELLBREAK_ADS_APP_KEY", CELLBREAK_ADS_APP_KEY);
    s.interstitialAdUnit = FromEnv("CELLBREAK_ADS_INTERSTITIAL_UNIT", CELLBREAK_ADS_INTERSTITIAL_UNIT);
    s.bannerAdUnit = FromEnv("CELLBREAK_ADS_BANNER_UNIT", CELLBREAK_ADS_BANNER_UNIT);
    s.siteAddress = FromEnv("CELLBREAK_ADS_SITE", CELLBREAK_ADS_SITE);
    // An empty CELLBREAK_ADS_CACHE gives an empty `cacheDir`, which turns the lasting picture
    // cache off in `HouseAdMediation::FetchPicture`.
    s.cacheDir = FromEnv("CELLBREAK_ADS_CACHE", DefaultCacheDir().c_str());
    return s;
}

// The environment is read once, on the first call. The reference is mutable, so a change made
// through it reaches the code that asks later.
AdSettings& AdSettings::Current() {
    static AdSettings settings = FromBuildAndEnvironment();
    return settings;
}

// Exactly eight lowercase hexadecimal digits: "0123abcd" passes, "0123ABCD" and "0123abc" do not.
bool IsValidAppKey(std::string_view appKey) {
    return AllOf(appKey, 8, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsValidAdUnitIdentifier(std::string_view adUnit) {
    return AllOf(adUnit, 16, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NotReady:
            return "NotReady";
        case AdErrorCode::InvalidConfiguration:
            return "InvalidConfiguration";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::InvalidResponse:
            return "InvalidResponse";
        case AdErrorCode::NoConnection:
            return "NoConnection";
    }
    // Reached only by a value outside the cases above. Without a default label the compiler can
    // still warn when a new enumerator has no case.
    return "Unspecified";
}

}  // namespace cb
