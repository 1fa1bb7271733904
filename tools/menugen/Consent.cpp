// The consent and privacy panels of the main menu (terms with the accept check box, privacy data,
// saved game data with the wipe), the menu's privacy and follow buttons, and the advert controller
// that lives from the main menu to the end of the run.
#include <utility>

#include "Consent.h"
#include "MenuKit.h"
#include "Menus.h"

namespace menugen {

using namespace scenekit::ui;

namespace {

constexpr const char* kMenu = "UI Root/Root(Menu)";

std::string MenuPath(const std::string& rest) {
    return std::string(kMenu) + "/" + rest;
}

// Fixes the height at 68 and the component at RatingPopButtonEvent, so callers differ only in
// place, width, face and action. At x -190 and 190 with width 340, a pair spans -360 to -20 and 20
// to 360, leaving a gap of 40.
Node ConsentButton(const std::string& name, double x, double y, double w, const std::string& text,
                   const std::string& buttonName, const std::string& sprite = "Button", int size = 26) {
    return NamedButton(name, x, y, w, 68, text, "RatingPopButtonEvent", buttonName, size, sprite);
}

// The width of 780 leaves 70 units on either side inside the 920 wide panels.
Node Text(const std::string& name, double y, const std::string& text, int lines) {
    return Label(name, 0, y, text, kPale, 24, 780, 6, lines);
}

Node TermsPanel() {
    Node p = ModalPanel("Panel(Terms)", 30, "Terms and privacy", 920, 620);
    p.Child(Text("Line", 140,
                 "Cellbreak keeps your progress on this device and shows adverts once you accept the terms. "
                 "Nothing about you or your device is sent anywhere before that.",
                 3));
    p.Child(ConsentButton("Button(PrivacyPolicy)", -190, 30, 340, "Privacy policy", "OpenPrivacyPolicy"));
    p.Child(ConsentButton("Button(TermsOfUse)", 190, 30, 340, "Terms of use", "OpenTermsOfUse"));
    // The box's own toggle flips first; the consent button then reads the new state.
    Node box = CheckBox("Checkbox(Agree)", -330, -75,
                        "I have read and accept the terms of use and the privacy policy",
                        MenuPath("Panel(Terms)/Checkbox(Agree)"), false, 0, 600);
    p.Child(std::move(ClickTo(box, "RatingPopButtonEvent", "AgreeCheckbox")));
    // It stays grey until the box is ticked.
    p.Child(NamedButton("Button(Accept)", 0, -200, 380, 68, "Accept", "RatingPopButtonEvent", "AcceptTerms",
                        30, "ButtonGreen", true));
    return p;
}

Node PrivacyDataPanel() {
    Node p = ModalPanel("Panel(PrivacyData)", 30, "Your privacy", 920, 620);
    p.Child(Text("Line", 150,
                 "The game stores your progress and settings on this device only. Adverts come from the "
                 "game's own advert site and carry nothing about you.",
                 3));
    p.Child(ConsentButton("Button(ShowAgreement)", -190, 40, 340, "Show the terms", "ShowAgreement"));
    p.Child(ConsentButton("Button(CheckGameData)", 190, 40, 340, "Your game data", "CheckGameData"));
    p.Child(ConsentButton("Button(PrivacyPolicy)", -190, -60, 340, "Privacy policy", "OpenPrivacyPolicy"));
    p.Child(ConsentButton("Button(TermsOfUse)", 190, -60, 340, "Terms of use", "OpenTermsOfUse"));
    p.Child(ConsentButton("Button(Close)", 0, -200, 300, "Close", "ClosePrivacyData"));
    return p;
}

// Depth 31 is one above the privacy panel's 30, because this panel is reached from that panel's
// "Your game data" button.
Node GameDataPanel() {
    Node p = ModalPanel("Panel(GameData)", 31, "Saved game data", 920, 620);
    p.Child(Text("Line", 140,
                 "Kept on this device: coins, experience and level, gun levels, skins, map themes, potions, "
                 "fighting statistics, settings and your privacy choice.",
                 3));
    p.Child(Label("Warning", 0, 20, "Deleting removes all of it for good and starts the game afresh.", kRed,
                  24, 780));
    p.Child(ConsentButton("Button(DeleteGameData)", -190, -120, 340, "Delete all data", "DeleteGameData",
                          "ButtonRed"));
    p.Child(ConsentButton("Button(Back)", 190, -120, 340, "Back", "CloseCheckGameData"));
    return p;
}

}  // namespace

void ConsentPanels(Node& menu) {
    menu.Child(TermsPanel());
    menu.Child(PrivacyDataPanel());
    menu.Child(GameDataPanel());
}

// Expects the main menu panel, not Root(Menu). The buttons mirror each other at x -520 and 520;
// with width 200 their outer edges reach 620, inside the 640 half-width of the screen.
void ConsentMenuButtons(Node& menuPanel) {
    Node privacy = ConsentButton("Button(Privacy)", -520, 315, 200, "Privacy", "PrivacyData", "Button", 24);
    // Added by hand because MainMenu.cpp's Proportioned helper is local to that file.
    privacy.Component("ButtonScaleFix");
    menuPanel.Child(std::move(privacy));
    // Built from the plain Button, since ConsentButton would tie the click to RatingPopButtonEvent
    // instead of SNSReward.
    Node follow = Button("Button(Follow)", 520, 315, 200, 68, "Follow us", 24);
    follow.Component("ButtonScaleFix");
    ClickTo(follow, "SNSReward", "Twitter");
    menuPanel.Child(std::move(follow));
    // Each opening of the menu panel offers an interstitial.
    menuPanel.Component("RamdonInterstisials");
}

void ConsentDirectorFields(Json& director) {
    // MenuPath turns this into "UI Root/Root(Menu)/Panel(Terms)".
    director.Set("TermsPopPanel", MenuPath("Panel(Terms)"));
    director.Set("acceptCheckbox", MenuPath("Panel(Terms)/Checkbox(Agree)"));
    director.Set("acceptBtn", MenuPath("Panel(Terms)/Button(Accept)"));
    director.Set("privacyDataPanel", MenuPath("Panel(PrivacyData)"));
    director.Set("gameDataPanel", MenuPath("Panel(GameData)"));
}

// MainMenuScene places this beside UI Root as a root object, so it does not depend on a panel
// being shown.
Node AdsControllerObject() {
    Node ads("AdsController");
    ads.Component("AdsController");
    return ads;
}

}  // namespace menugen
