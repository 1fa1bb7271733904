// The transit scene on the way back to the main menu: "Loading..." and a tip for two seconds.
#include <utility>

#include "MenuKit.h"
#include "Menus.h"

namespace menugen {

using namespace scenekit::ui;

Json LoadingToMenuScene() {
    Node root = Root("UI Root");
    Node screen = Panel("Panel(Loading)", 1);
    screen.Child(FittedBackdrop("Backdrop", {0.05, 0.06, 0.09}));
    screen.Child(Label("LoadingLabel", 0, 30, "Loading...", kGold, 56, 900));
    Node tip = Label("TipsLabel", 0, -80, "", kPale, 24, 1000, 6, 2);
    tip.Component("RandomTipsShow");
    screen.Child(std::move(tip));
    root.Child(std::move(screen));
    Node transit("LoadingToMainMenu");
    transit.Component("LoadingToMainMenu");
    transit.Component("AssetsUnloadAuto");
    std::vector<Node> objects;
    objects.push_back(std::move(root));
    objects.push_back(std::move(transit));
    return SceneDoc("LoadingToMenu", std::move(objects));
}

}  // namespace menugen
