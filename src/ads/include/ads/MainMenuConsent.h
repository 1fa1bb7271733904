// MainMenuConsent: the consent check of the main menu (the privacy-version file, the terms panel)
// and the consent and privacy buttons, working on the scene's MainMenuDirector.
#pragma once

#include <functional>
#include <string>

class MainMenuDirector;

class MainMenuConsent {
  public:
    // RatingPopButtonEvent's members 4 to 14.
    enum class Button : int {
        AcceptTerms = 4,
        ShowAgreement = 5,
        AgreeCheckbox = 6,
        PrivacyData = 7,
        ClosePrivacyData = 8,
        Unused9 = 9,
        CheckGameData = 10,
        CloseCheckGameData = 11,
        DeleteGameData = 12,
        OpenPrivacyPolicy = 13,
        OpenTermsOfUse = 14,
    };

    // A slow server may hold the menu this long before it opens without asking (the director's
    // own 10-s fallback stays behind it).
    static inline double requestTimeoutSeconds = 5.0;
    // The privacy-version file is a few bytes; anything larger is not it.
    static inline std::size_t requestMaxBytes = 16 * 1024;

    // Starts the check: fetch the version, then open the terms or run the menu decision.
    static void NeedPopGDPRCanvas(MainMenuDirector& director);
    // Fetches the privacy version and passes it on; an empty text when there is none.
    static void GetGamePrivacyVersion(std::function<void(const std::string&)> callback);
    // Step 2 and 3 of the check with the fetched version.
    static void HandleVersion(MainMenuDirector& director, const std::string& version);
    static void OpenTerms(MainMenuDirector& director);
    static void GDPROkBtnPressed(MainMenuDirector& director);
    static void Press(MainMenuDirector& director, int button);

    // Installs the check, the buttons and the outside-address opener into the menus' hooks.
    static void Install();
};
