// Shared pieces of the menu scenes.
#include "MenuKit.h"

#include <utility>

namespace menugen {

using namespace scenekit::ui;

Json SceneDoc(const std::string& name, std::vector<Node> objects) {
    Json doc = Json::Object();
    doc.Set("scene", name);
    Json list = Json::Array();
    for (Node& n : objects) list.Push(n.Take());
    doc.Set("objects", std::move(list));
    return doc;
}

Node MenuDirectors(const std::string& loadingRoot, const std::string& interfaceRoot) {
    Node d("MenuDirector");
    Json f = Json::Object();
    f.Set("mUIRootLoading", loadingRoot);
    f.Set("lUIRootLoading", interfaceRoot);
    d.Component("UIMenuDirector", std::move(f));
    d.Component("UIMenuDirectorExt");
    return d;
}

Node LoadingRoot(const std::string& name) {
    Node root = At(name);
    root.Active(false);
    Json panel = Json::Object();
    panel.Set("depth", 50);
    root.Component("UIPanel", std::move(panel));
    root.Child(Sprite("Blocker", 0, 0, "White", 2600, 1400, 0, {0.05, 0.06, 0.09}));
    root.Child(Label("LoadingLabel", 0, 30, "Loading...", kGold, 56, 900));
    Node tip = Label("TipsLabel", 0, -80, "", kPale, 24, 1000, 6, 2);
    tip.Component("RandomTipsShow");
    root.Child(std::move(tip));
    return root;
}

Node GrowthObject() {
    Node g("GrowthManger");
    g.Sound();
    Json growth = Json::Object();
    growth.Set("coinsIn", "coins_in");
    growth.Set("coinsOut", "coins_out");
    g.Component("GrowthManger", std::move(growth));
    g.Component("GrowthManagerKit");
    g.Component("ItemManager");
    g.Component("ItemManagerKit");
    Json filter = Json::Object();
    // Words replaced in chat lines; "@" separates them.
    filter.Set("WF_DirtyWordStr", "fuck@shit@bitch@asshole@bastard@cunt@dick@nigger@faggot@whore");
    g.Component("WordFilter", std::move(filter));
    return g;
}

namespace {
// What every modal panel holds: a dimmed full-screen blocker that takes the touches the panel does
// not, a slab and a headline.
std::vector<Node> ModalContent(const std::string& title, double w, double h) {
    std::vector<Node> content;
    Node blocker = Sprite("Blocker", 0, 0, "White", 2600, 1400, 0, {0.0, 0.0, 0.0, 0.6});
    blocker.Component("UICollider");
    content.push_back(std::move(blocker));
    content.push_back(Sprite("Backing", 0, 0, "White", w - 30, h - 30, 1, kSlab));
    content.push_back(Sprite("Background", 0, 0, "PanelBack", w, h, 2, kSlab));
    content.push_back(Label("Title", 0, h / 2 - 60, title, kGold, 40, w - 80));
    return content;
}
}  // namespace

Node ModalPanel(const std::string& name, int depth, const std::string& title, double w, double h,
                bool active) {
    Node p = Panel(name, depth, active);
    for (Node& n : ModalContent(title, w, h)) p.Child(std::move(n));
    return p;
}

Node HiddenModalPanel(const std::string& name, int depth, const std::string& title, double w, double h,
                      std::vector<Node> more) {
    Node p = Panel(name, depth);
    std::vector<Node> content = ModalContent(title, w, h);
    for (Node& n : more) content.push_back(std::move(n));
    for (Node& n : content) p.Child(std::move(n.Active(false)));
    return p;
}

Node Title(const std::string& text, double y) {
    return Label("Title", 0, y, text, kGold, 56, 1100);
}

// A full-screen backdrop whose height TextureSizeFix fits to the screen's aspect when it starts
// (x 0.63 at 16:9, more on wider screens): sized so that the band is 480 units tall at 16:9 and the
// fill covers the height from 4:3 to beyond 21:9.
Node FittedBackdrop(const std::string& name, const Rgba& color) {
    Node b = At(name);
    b.Component("TextureSizeFix");
    b.Child(Sprite("Fill", 0, 0, "White", 2600, 2300, 0, color));
    b.Child(Sprite("Band", 0, 0, "White", 2600, 757, 1, {color.r + 0.05, color.g + 0.05, color.b + 0.07}));
    return b;
}

}  // namespace menugen
