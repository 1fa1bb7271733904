// The more-games scene: seven other games of the maker, a feedback mail and the way back.
#include <string>
#include <utility>

#include "MenuKit.h"
#include "Menus.h"

namespace menugen {

using namespace scenekit::ui;

namespace {

// GameTile reads kGames and kTints with the same index, and both hold seven entries to match the
// loop in MoreGameScene that runs to 7. Adding a game takes a name here, a tint below and a higher
// loop bound; a missing tint would be read past the end of the array.
const char* const kGames[] = {"Cell Runner", "Yard Tanks",     "Vault Heist", "Block Racer",
                              "Watch Tower", "Prison Islands", "Night Shift"};
const Rgba kTints[] = {{1.0, 0.8, 0.4}, {0.6, 0.9, 0.5}, {0.5, 0.8, 1.0}, {1.0, 0.6, 0.5},
                       {0.8, 0.7, 1.0}, {0.5, 1.0, 0.9}, {0.9, 0.9, 0.6}};

Node GameTile(int i) {
    // Four tiles in the first row, three centred in the second.
    const int row = i < 4 ? 0 : 1;
    // The second row starts at -280 so that its three tiles centre on 0. For i = 5 the column is 1
    // and x = -280 + 280 = 0; in the first row x runs from -420 to 420.
    const int column = row == 0 ? i : i - 4;
    const double x = row == 0 ? -420 + column * 280 : -280 + column * 280;
    const double y = row == 0 ? 100 : -120;
    // Button names count from 1 while i counts from 0, so index 0 reports "Game_1". The button's
    // own text stays empty because the name and initials are added as separate labels below.
    Node b = NamedButton("Button(Game_" + std::to_string(i + 1) + ")", x, y, 250, 190, "",
                         "UIMoreGameBtnEvent", "Game_" + std::to_string(i + 1), 24, "Panel");
    // Each game's badge: its initials on a tile of its colour.
    std::string initials;
    // Takes the first letter and each letter that follows a space: "Prison Islands" gives "PI".
    // Testing k == 0 first keeps kGames[i][k - 1] from reading before the string.
    for (std::size_t k = 0; kGames[i][k]; ++k)
        if (k == 0 || kGames[i][k - 1] == ' ') initials += kGames[i][k];
    b.Child(Sprite("Badge", 0, 22, "Button", 120, 100, 5, kTints[i]));
    b.Child(Label("Initials", 0, 22, initials, kWhite, 48, 110, 6));
    b.Child(Label("Name", 0, -62, kGames[i], kWhite, 24, 230));
    return b;
}

}  // namespace

Json MoreGameScene() {
    Node root = Root("UI Root");
    Node screen = Panel("Panel(MoreGame)", 1);
    screen.Child(Backdrop("Backdrop", {0.07, 0.09, 0.14}));
    screen.Child(Title("MORE GAMES"));
    for (int i = 0; i < 7; ++i) screen.Child(GameTile(i));
    screen.Child(NamedButton("Button(Feedback)", 200, -290, 320, 72, "Send feedback", "UIMoreGameBtnEvent",
                             "Feedback", 26));
    screen.Child(NamedButton("Button(Back)", -200, -290, 320, 72, "Back", "UIMoreGameBtnEvent", "Back", 28));
    root.Child(std::move(screen));
    // The director is a top-level object beside the interface root, not a child of it.
    Node director("UIMoreGameDirector");
    director.Component("UIMoreGameDirector");
    std::vector<Node> objects;
    objects.push_back(std::move(root));
    objects.push_back(std::move(director));
    return SceneDoc("MoreGame", std::move(objects));
}

}  // namespace menugen
