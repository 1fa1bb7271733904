// OutsideAddresses from the environment, the advert site and the build.
#include "ads/OutsideAddresses.h"

#include <cstdlib>

#include "platform/ads/AdSettings.h"

#ifndef CELLBREAK_SOCIAL_URL
// Works out the addresses for the consent check and the outside links, taking the environment
// first, then the advert site, then a built-in default.
#define CELLBREAK_SOCIAL_URL "https://cellbreak.example/social"
#endif

namespace {

std::string Pick(const char* variable, const std::string& site, const char* page, const char* fallback) {
    // A variable that is set but empty still wins over the site and the default.
    if (const char* v = std::getenv(variable)) return v;
    // A slash is added only if the site lacks one. The social page passes no page name and so
    // skips the site.
    if (!site.empty() && page) return site + (site.back() == '/' ? "" : "/") + page;
    return fallback;
}

}  // namespace

OutsideAddresses OutsideAddresses::FromSettings() {
    const std::string site = cb::AdSettings::Current().siteAddress;
    OutsideAddresses a;
    a.privacyVersion = Pick("CELLBREAK_PRIVACY_VERSION_URL", site, "privacy-version.json", "");
    a.privacyPolicy =
        Pick("CELLBREAK_PRIVACY_POLICY_URL", site, "privacy.html", "https://cellbreak.example/privacy.html");
    a.termsOfUse = Pick("CELLBREAK_TERMS_URL", site, "terms.html", "https://cellbreak.example/terms.html");
    a.socialPage = Pick("CELLBREAK_SOCIAL_URL", site, nullptr, CELLBREAK_SOCIAL_URL);
    return a;
}

OutsideAddresses& OutsideAddresses::Current() {
    // Read once at first use; later changes to the environment or settings are not picked up.
    static OutsideAddresses addresses = FromSettings();
    return addresses;
}
