// The two outside steps the menus call through named hooks: the consent check before the main menu
// is used, and opening an address outside the game. The advertising and web parts install the real
// ones; until then the consent step lets the menu go on at once and an address is only logged.
#pragma once

#include <functional>
#include <string>

class MainMenuDirector;

class MainMenuHooks {
  public:
    // Runs when the main menu starts; must end (now or later) in `director.StartToHandle()`.
    using ConsentCheck = std::function<void(MainMenuDirector& director)>;
    // Opens a store page, the feedback mail or another outside address.
    using UrlOpener = std::function<void(const std::string& address)>;

    static void InstallConsentCheck(ConsentCheck check);
    static void InstallUrlOpener(UrlOpener opener);

    static void BeginConsentCheck(MainMenuDirector& director);
    static void OpenURL(const std::string& address);
};
