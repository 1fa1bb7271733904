// The weapons panel of the main menu: the four upgradable guns, each with its card, three level marks
// and an upgrade button, the balance, and the confirmation and tips pop-ups the panel director shows.
#include <string>
#include <utility>

#include "MenuKit.h"
#include "Menus.h"

namespace menugen {
namespace {

using namespace scenekit::ui;

struct Gun {
    const char* tag;        // the weapon type's member name, in the mark and button names
    const char* catalogue;  // the catalogue name the card reads
};
constexpr Gun kGuns[] = {{"Deagle", "DesertEagle"}, {"AK", "AK47"}, {"M4", "M4"}, {"Rifle", "M87T"}};

Node KitButton(const std::string& name, double x, double y, double w, double h, const std::string& text,
               const std::string& buttonName, int size, const std::string& sprite) {
    return NamedButton(name, x, y, w, h, text, "UIButtonEventKit", buttonName, size, sprite);
}

// A level mark: the level's colour, under a cover that the panel swaps between "PanelBack" (not
// reached) and "Null" (uncovered).
Node Mark(const std::string& name, double x, int level) {
    Node m = At(name, x, 0);
    m.Child(Sprite("Level", 0, 0, "ButtonGreen", 46, 34, 5));
    m.Child(Label("Number", 0, 0, std::to_string(level), kWhite, 20, 40, 6));
    Node cover = Sprite("Cover", 0, 0, "PanelBack", 46, 34, 7, {0.2, 0.22, 0.28});
    m.Child(std::move(cover));
    return m;
}

Node GunRow(const Gun& gun, double y, const std::string& path) {
    const std::string row = std::string("Row(") + gun.tag + ")";
    const std::string self = path + "/" + row;
    Node r = At(row, 0, y);
    r.Child(Sprite("Back", 0, 0, "White", 1000, 104, 3, {0.16, 0.19, 0.26}));
    r.Child(Sprite("Logo", -400, 0, "Null", 150, 84, 4));
    r.Child(Label("Name", -230, 18, "", kGold, 28, 200, 6));
    r.Child(Label("PowerCaption", -290, -22, "Power", kDim, 16, 70, 6));
    r.Child(Sprite("Power", -200, -22, "Null", 100, 18, 5));
    r.Child(Label("ClipsCaption", -100, -22, "Clip", kDim, 16, 60, 6));
    r.Child(Sprite("Clips", -20, -22, "Null", 100, 18, 5));
    r.Child(Label("RateCaption", 80, -22, "Rate", kDim, 16, 60, 6));
    r.Child(Sprite("Rate", 160, -22, "Null", 100, 18, 5));
    r.Child(Label("LevelCaption", 10, 22, "Level", kDim, 18, 80, 6));
    for (int level = 1; level <= 3; ++level)
        r.Child(Mark("Mark" + std::to_string(level), 40 + level * 52.0, level));
    r.Child(KitButton("Image Button(Upgrade)", 380, 0, 200, 70, "Upgrade", std::string("Upgrade_") + gun.tag,
                      26, "ButtonGreen"));
    Json card = Json::Object();
    card.Set("itemName", gun.catalogue);
    card.Set("nameLabel", self + "/Name");
    card.Set("logoSprite", self + "/Logo");
    card.Set("powerSprite", self + "/Power");
    card.Set("clipsSprite", self + "/Clips");
    card.Set("rateSprite", self + "/Rate");
    card.Set("upgradeBtn", self + "/Image Button(Upgrade)");
    card.Set("wpType", "WPType_WeaponCard");
    r.Component("UIStoreWeaponCard", std::move(card));
    return r;
}

}  // namespace

Node StoreWeaponsPanel(const std::string& parentPath) {
    const std::string self = parentPath + "/Panel(Weapons)";
    std::vector<Node> content;
    content.push_back(Sprite("CoinIcon", -420, 235, "Coin", 40, 40, 5));
    Node coins = Label("Coins", -330, 235, "", kGold, 28, 140, 6);
    Json reader = Json::Object();
    reader.Set("intDataRefresh", "IntData_7");
    coins.Component("UIDataReader", std::move(reader));
    content.push_back(std::move(coins));
    double y = 140;
    for (const Gun& gun : kGuns) {
        content.push_back(GunRow(gun, y, self));
        y -= 115;
    }
    Node close = Button("Button(Close)", 490, 235, 80, 80, "X", 32, "ButtonRed");
    Json f = Json::Object();
    f.Set("panel", self);
    f.Set("show", false);
    close.Component("MenuPanelButton", std::move(f));
    content.push_back(std::move(close));
    // The marks component stays on the panel node, which is active while its content is hidden.
    Node p = HiddenModalPanel("Panel(Weapons)", 20, "WEAPONS", 1100, 590, std::move(content));
    Json marks = Json::Object();
    for (const Gun& gun : kGuns)
        for (int level = 1; level <= 3; ++level)
            marks.Set(std::string("Sprite_") + gun.tag + "_" + std::to_string(level),
                      self + "/Row(" + gun.tag + ")/Mark" + std::to_string(level) + "/Cover");
    p.Component("UIStoreFrontSprite", std::move(marks));
    return p;
}

std::vector<Node> StoreUpgradePanels() {
    std::vector<Node> panels;
    // Shown and hidden by the panel director, which writes the cost on "Label(Verify)".
    Node verify = ModalPanel("Panel(Verify)", 30, "UPGRADE", 640, 340, true);
    verify.Child(Label("Label(Verify)", 0, 30, "", kWhite, 30, 560, 6));
    verify.Child(
        KitButton("Image Button(VerifyOK)", -130, -90, 220, 72, "OK", "VerifyOK", 30, "ButtonGreen"));
    verify.Child(KitButton("Image Button(Cancel)", 130, -90, 220, 72, "Cancel", "Cancel", 30, "ButtonRed"));
    panels.push_back(std::move(verify));
    Node tips = ModalPanel("Panel(Tips)", 30, "NOT ENOUGH COINS", 640, 340, true);
    tips.Child(Label("Line", 0, 30, "Win rounds and battles to earn more coins.", kPale, 24, 560, 6, 2));
    tips.Child(KitButton("Image Button(TipsOK)", 0, -90, 220, 72, "OK", "TipsOK", 30, "Button"));
    panels.push_back(std::move(tips));
    return panels;
}

}  // namespace menugen
