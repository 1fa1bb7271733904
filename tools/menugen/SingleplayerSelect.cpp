// The single-player map choice: the two free-run arenas of the bot battle and a two-page guide.
#include <string>
#include <utility>

#include "MenuKit.h"
#include "Menus.h"

namespace menugen {
namespace {

using namespace scenekit::ui;

// Has a namesake in the multiplayer selection source. Both sit in unnamed namespaces, so they do
// not clash at link time, and a change to one leaves the other as it was.
Node MapButton(const std::string& name, double x, double y, double w, double h, const std::string& text,
               const std::string& buttonName, int size = 28, const std::string& sprite = "Button") {
    return NamedButton(name, x, y, w, h, text, "MapSelectButtonEvent", buttonName, size, sprite);
}

// Pages are listed in reading order. Guide() shows "guide_1" as its starting picture, so the first
// entry and that picture should change together.
Json GuidePages() {
    Json pages = Json::Array();
    pages.Push("guide_1");
    pages.Push("guide_2");
    return pages;
}

// Fills in MapSelectButtonEvent itself because the component needs the page list besides the
// button name. Each guide button carries its own copy of the list, the opening button on the
// select panel included.
Node GuideButton(const std::string& name, double x, double y, double w, const std::string& text,
                 const std::string& buttonName) {
    Node b = Button(name, x, y, w, 72, text, 28);
    Json f = Json::Object();
    f.Set("buttonName", buttonName);
    f.Set("mGuideTexture", GuidePages());
    b.Component("MapSelectButtonEvent", std::move(f));
    return b;
}

// One arena: a tile with its colours, its name and a line about it.
Node ArenaTile(const std::string& name, double x, const std::string& buttonName, const std::string& title,
               const std::string& line, const Rgba& ground, const Rgba& sky) {
    // Tiles are 460 wide and stand at x = -260 and 260, which leaves 60 units between them. The
    // button's own text is empty, as the title and the line are labels of their own.
    Node b = MapButton(name, x, 20, 460, 330, "", buttonName, 28, "Panel");
    b.Child(Sprite("Sky", 0, 55, "White", 420, 140, 5, sky));
    b.Child(Sprite("Ground", 0, -35, "White", 420, 50, 5, ground));
    b.Child(Label("Name", 0, -95, title, kWhite, 34, 420, 6));
    b.Child(Label("Line", 0, -135, line, kPale, 20, 420, 6));
    return b;
}

Node Select() {
    Node p = Panel("Panel(Select)", 1);
    p.At(0, 0, -1);
    p.Child(Title("SINGLE PLAYER", 285));
    p.Child(Label("Hint", 0, 225, "Fight the bots on a free-run arena", kPale, 26, 1000));
    p.Child(ArenaTile("Button(FreeRun3)", -260, "FreeRun3", "Desert Yard", "Open sand, low walls",
                      {0.66, 0.58, 0.42}, {0.78, 0.72, 0.60}));
    p.Child(ArenaTile("Button(FreeRun4)", 260, "FreeRun4", "Green Base", "Grass, crates and cover",
                      {0.42, 0.50, 0.32}, {0.55, 0.70, 0.88}));
    p.Child(GuideButton("Button(Guide)", 200, -250, 300, "How to play", "Guide"));
    // Back goes to a different receiver from the other buttons on this panel, so its name
    // "Mainmenu" is not one that MapSelectButtonEvent gets.
    p.Child(NamedButton("Button(Back)", -200, -250, 300, 72, "Back", "UIButtonEventKit", "Mainmenu", 28));
    // Starts empty and takes up room below the buttons without showing anything.
    p.Child(Label("LoadingLabel", 0, -320, "", kGold, 26, 600));
    return p;
}

Node Guide() {
    Node p = At("Panel(Guide)");
    p.At(0, 0, 1);
    Json f = Json::Object();
    f.Set("depth", 5);
    // The trailing false applies to the panel component; the node itself is not set inactive,
    // unlike the hidden roots of the multiplayer scenes.
    p.Component("UIPanel", std::move(f), false);
    Node blocker = Sprite("Blocker", 0, 0, "White", 2600, 1400, 0, {0.0, 0.0, 0.0, 0.7});
    // The collider makes the dimmed sheet take touches, so the arena buttons behind it do not get
    // them while the guide is up.
    blocker.Component("UICollider");
    p.Child(std::move(blocker));
    p.Child(Picture("GuideTexture", 0, 40, "guide_1", 900, 506, 2));
    p.Child(GuideButton("Button(GuidePre)", -300, -280, 200, "<", "GuidePre"));
    p.Child(GuideButton("Button(GuideBack)", 0, -280, 260, "Close", "GuideBack"));
    p.Child(GuideButton("Button(GuideNext)", 300, -280, 200, ">", "GuideNext"));
    return p;
}

}  // namespace

// This scene has no director object: the interface root is its single top-level object, and the
// clicks are handled by the components on the buttons.
Json SingleplayerSelectScene() {
    Node root = Root("UI Root");
    root.Child(Backdrop("Backdrop", {0.07, 0.09, 0.14}));
    root.Child(Select());
    root.Child(Guide());
    std::vector<Node> objects;
    objects.push_back(std::move(root));
    return SceneDoc("SingleplayerSelect", std::move(objects));
}

}  // namespace menugen
