// OutsideAddresses: where the consent check and the outside links lead (settings of the build).
#pragma once

#include <string>

// Each comes from an environment variable, else from the advert site (CELLBREAK_ADS_SITE) when one
// is set, else from the build's default. Not stored settings: wiping the saved data keeps them.
struct OutsideAddresses {
    std::string privacyVersion;  // CELLBREAK_PRIVACY_VERSION_URL, else SITE/privacy-version.json
    std::string privacyPolicy;   // CELLBREAK_PRIVACY_POLICY_URL, else SITE/privacy.html
    std::string termsOfUse;      // CELLBREAK_TERMS_URL, else SITE/terms.html
    std::string socialPage;      // CELLBREAK_SOCIAL_URL

    static OutsideAddresses FromSettings();
    static OutsideAddresses& Current();
};
