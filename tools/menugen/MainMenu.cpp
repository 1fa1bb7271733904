// The main menu: where the game starts and every way back ends. The mode buttons lead to the
// selection scenes; the side buttons to the store, the weapons panel, the settings panel and the
// more-games scene; the rating and recommend pop-ups sit above.
//
// Places kept for the other menus: the weapons panel's content (WeaponsPanel) and the consent and
// privacy panels (ConsentPanels), each built by its own function below and referenced by the
// director's fields. The settings button opens the settings panel template (SettingsButton.cpp).
#include <utility>

#include "Consent.h"
#include "MenuKit.h"
#include "Menus.h"

namespace menugen {
namespace {

using namespace scenekit::ui;

constexpr const char* kMenu = "UI Root/Root(Menu)";

std::string MenuPath(const std::string& rest) {
    return std::string(kMenu) + "/" + rest;
}

// The menu's buttons keep their faces unsqueezed when Root(Menu), their grandparent, is narrowed.
Node Proportioned(Node button) {
    button.Component("ButtonScaleFix");
    return button;
}

Node KitButton(const std::string& name, double x, double y, double w, double h, const std::string& text,
               const std::string& buttonName, int size, const std::string& sprite = "Button") {
    return Proportioned(NamedButton(name, x, y, w, h, text, "UIButtonEventKit", buttonName, size, sprite));
}

Node PanelButton(const std::string& name, double x, double y, double w, double h, const std::string& text,
                 const std::string& panel, bool show, int size = 28, const std::string& sprite = "Button") {
    Node b = Button(name, x, y, w, h, text, size, sprite);
    Json f = Json::Object();
    f.Set("panel", MenuPath(panel));
    f.Set("show", show);
    b.Component("MenuPanelButton", std::move(f));
    return Proportioned(std::move(b));
}

Node MenuPanel() {
    Node p = Panel("Panel(MainMenu)", 1, false);
    p.Child(Label("Title", 0, 255, "CELLBREAK", kGold, 96, 1000));
    p.Child(Label("Subtitle", 0, 180, "Break out of the prison, or fight for your team", kPale, 26, 1000));
    // The ways to play, large on the left.
    p.Child(Label("PlayCaption", -290, 110, "PLAY", kDim, 24, 420));
    p.Child(KitButton("Button(Worldwide)", -290, 40, 440, 92, "Worldwide", "ZTWorldwideMultiplayer", 34,
                      "ButtonGreen"));
    p.Child(KitButton("Button(Local)", -290, -70, 440, 92, "Local Wi-Fi", "ZTLocalMultiplayer", 34,
                      "ButtonGreen"));
    p.Child(KitButton("Button(SinglePlayer)", -290, -180, 440, 92, "Single Player", "SiglePlayer", 34,
                      "ButtonGreen"));
    // Everything around the play, on the right.
    p.Child(Label("MoreCaption", 300, 110, "MORE", kDim, 24, 340));
    p.Child(KitButton("Button(Store)", 300, 45, 340, 76, "Store", "Store", 30));
    p.Child(PanelButton("Button(Weapons)", 300, -45, 340, 76, "Weapons", "Panel(Weapons)", true, 30));
    p.Child(Proportioned(SettingsButton(300, -135, 340, 76, 30)));
    p.Child(KitButton("Button(MoreGame)", 300, -225, 340, 76, "More Games", "MoreGame", 30));
    Node tip = Label("TipsLabel", 0, -305, "", kPale, 22, 1100, 6, 2);  // two of the tips have two lines
    tip.Component("RandomTipsShow");
    p.Child(std::move(tip));
    ConsentMenuButtons(p);
    return p;
}

Node PopButton(const std::string& name, double x, double y, double w, const std::string& text,
               const std::string& component, const std::string& buttonName, const std::string& sprite) {
    return NamedButton(name, x, y, w, 72, text, component, buttonName, 28, sprite);
}

Node RatingPop() {
    Node p = ModalPanel("Panel(RatingPop)", 10, "Enjoying Cellbreak?", 760, 420);
    p.Child(Label("Line", 0, 60, "A rating in the store helps other players find the prison.", kPale, 24, 660,
                  6, 2));
    p.Child(PopButton("Button(RatingNow)", 0, -30, 420, "Rate now", "RatingPopButtonEvent", "RatingNow",
                      "ButtonGreen"));
    p.Child(PopButton("Button(RemindLater)", -170, -130, 300, "Later", "RatingPopButtonEvent", "RemindLater",
                      "Button"));
    p.Child(PopButton("Button(NeverRemind)", 170, -130, 300, "Never ask", "RatingPopButtonEvent",
                      "NeverRemind", "Button"));
    return p;
}

Node RecommendPop() {
    Node p = ModalPanel("Panel(RecommendPop)", 10, "Try Cell Runner", 760, 420);
    p.Child(Label("Line", 0, 60, "Our runner through the prison yards, free in the store.", kPale, 24, 660, 6,
                  2));
    p.Child(PopButton("Button(Download)", 0, -40, 420, "Get it", "RecommendPopButtonEvent", "Download",
                      "ButtonGreen"));
    p.Child(PopButton("Button(Close)", 0, -130, 300, "Close", "RecommendPopButtonEvent", "Close", "Button"));
    return p;
}

// The weapons panel of the store part: the director shows it as its WeaponsPanel. Its gun list,
// upgrade buttons and verify and tips panels go here.
Node WeaponsPanel() {
    return StoreWeaponsPanel(kMenu);
}

Node Director() {
    Node d("MainMenuDirector");
    Json f = Json::Object();
    f.Set("MainMenuPanel", MenuPath("Panel(MainMenu)"));
    f.Set("RatingPopPanel", MenuPath("Panel(RatingPop)"));
    f.Set("RecommendPopPanel", MenuPath("Panel(RecommendPop)"));
    ConsentDirectorFields(f);
    d.Component("MainMenuDirector", std::move(f));
    // Logs the game-wide events the menu's buttons raise.
    d.Component("UIEventListenerDemo");
    return d;
}

Node MenuSounds() {
    Node s("MenuSounds");
    s.Sound();
    Json f = Json::Object();
    Json clips = Json::Array();
    for (const char* clip : {"menu_effect_1", "menu_effect_2", "menu_effect_3"}) clips.Push(clip);
    f.Set("mSoundEffects", std::move(clips));
    s.Component("MenuRandomSoundEffect", std::move(f));
    return s;
}

Node Interface() {
    Node root = Root("UI Root");
    // On the 2436 pixel wide notched phone the whole menu is narrowed a little, clear of the notch.
    Node menu = At("Root(Menu)");
    Json centre = Json::Object();
    centre.Set("scaleSizeX", 0.92);
    centre.Set("scaleSizeY", 1.0);
    menu.Component("IphoneXUIAdaptCenterNode", std::move(centre));
    menu.Child(FittedBackdrop("Backdrop", {0.07, 0.09, 0.14}));
    menu.Child(MenuPanel());
    menu.Child(RatingPop());
    menu.Child(RecommendPop());
    menu.Child(WeaponsPanel());
    for (Node& pop : StoreUpgradePanels()) menu.Child(std::move(pop));
    ConsentPanels(menu);
    root.Child(std::move(menu));
    root.Child(LoadingRoot("Root(Loading)"));
    return root;
}

}  // namespace

Json MainMenuScene() {
    std::vector<Node> objects;
    objects.push_back(GrowthObject());
    objects.push_back(AdsControllerObject());
    objects.push_back(Interface());
    objects.push_back(MenuDirectors("UI Root/Root(Loading)", kMenu));
    objects.push_back(Director());
    objects.push_back(MenuSounds());
    return SceneDoc("MainMenu", std::move(objects));
}

}  // namespace menugen
