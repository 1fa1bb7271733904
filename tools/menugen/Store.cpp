// The store: the player's figure on the left, turned by a finger, wearing the skin shown; the skin
// page (arrows, name, price, set) and the theme page (picture, arrows, equip) on the right.
#include <string>
#include <utility>

#include "MenuKit.h"
#include "Menus.h"
#include "scenekit/Humanoid.h"

namespace menugen {
namespace {

using namespace scenekit::ui;

// Builds the store scene as a tree of named nodes and returns it as one JSON document. StoreScene
// gathers the light, camera, stage, figure, interface and director as root objects. The director
// holds no pointers: it gets slash paths as plain strings, so a node renamed or moved in one
// function must be changed in those paths too, and the compiler will not notice a mismatch. Clicks
// are tied to names as well, each button carrying the name it reports to UIStoreBtnEvent.
constexpr const char* kRoot = "UI Root/Root(Store)";

// Takes a path relative to the store's root node: "Tabs" becomes "UI Root/Root(Store)/Tabs".
std::string StorePath(const std::string& rest) {
    return std::string(kRoot) + "/" + rest;
}

Node StoreButton(const std::string& name, double x, double y, double w, double h, const std::string& text,
                 const std::string& buttonName, int size = 28, const std::string& sprite = "Button",
                 bool greysOut = false) {
    return NamedButton(name, x, y, w, h, text, "UIStoreBtnEvent", buttonName, size, sprite, greysOut);
}

// An arrow button: the arrow picture is its face.
Node Arrow(const std::string& name, double x, double y, bool left, const std::string& buttonName) {
    return NamedButton(name, x, y, 84, 84, "", "UIStoreBtnEvent", buttonName, 20,
                       left ? "ArrowLeft" : "ArrowRight");
}

// A tab: its face and its child "Sprite" carry the tab picture (selected or not).
Node Tab(const std::string& name, double x, double y, const std::string& sprite,
         const std::string& buttonName) {
    Node b = At(name, x, y);
    // The lambda is called on the spot, just to build the fields inline. The 160 x 64 touch area
    // equals the size of the child sprite below, so change both together.
    b.Component("UICollider", [] {
        Json f = Json::Object();
        f.Set("size", Json::Numbers({160, 64}));
        return f;
    }());
    Json image = Json::Object();
    // Holds only while the tab hangs under the node "Tabs", as Interface() places it.
    image.Set("target", StorePath("Tabs/" + name + "/Sprite"));
    // Both states name the same picture, so a press leaves the tab's face as it is.
    image.Set("normalSprite", sprite);
    image.Set("pressedSprite", sprite);
    b.Component("UIImageButton", std::move(image));
    ClickTo(b, "UIStoreBtnEvent", buttonName);
    b.Child(Sprite("Sprite", 0, 0, sprite, 160, 64, 5));
    return b;
}

// The set button greys out while the skin shown is the one worn.
Node SetButton() {
    return StoreButton("Image Button(SetSkin)", 300, -90, 300, 84, "Set", "SetSkin", 34, "ButtonGreen", true);
}

Node SkinPage() {
    Node p = At("Panel(SkinPage)");
    // The arrows sit either side of the figure.
    p.Child(Arrow("Image Button(LeftSkin)", -560, -20, true, "LeftSkin"));
    p.Child(Arrow("Image Button(RightSkin)", -120, -20, false, "RightSkin"));
    // Centred between the arrows: halfway from -560 to -120 is -340. Alpha 0 makes it invisible at
    // the start; the director gets it as skinLockSprite.
    p.Child(Sprite("Sprite(Lock)", -340, -20, "Lock", 96, 96, 6, {1, 1, 1, 0}));
    p.Child(Label("Hint", -340, -300, "Drag the figure to turn it", kDim, 20, 400));
    p.Child(Sprite("Card", 300, -20, "White", 520, 420, 2, kSlab));
    // Starts empty, as the price below does; the director is given the paths of both labels.
    p.Child(Label("Label(SkinName)", 300, 130, "", kGold, 44, 480));
    p.Child(Sprite("Coin", 230, 60, "Coin", 40, 40, 5));
    p.Child(Label("Label(SkinPrice)", 320, 60, "", kWhite, 30, 160, 6));
    p.Child(Label("Free", 300, 10, "Every skin is yours to wear", kPale, 22, 480));
    p.Child(SetButton());
    p.Child(StoreButton("Image Button(SkinUpload)", 300, -190, 300, 64, "View the figure", "SkinUpload", 24));
    return p;
}

Node ThemePage() {
    Node p = At("Panel(EquipPage)");
    // Starts hidden because the two pages share the screen: this card spans x -550 to 550, across
    // the skin page's card at 40 to 560.
    p.Active(false);
    p.Child(Sprite("Card", 0, -30, "White", 1100, 520, 2, kSlab));
    p.Child(Label("Title", 0, 170, "Map theme", kGold, 36, 600));
    p.Child(Picture("Texture(Theme)", 0, -10, "Theme_Normal", 512, 320, 4));
    // Sits on the picture's top right corner: the picture ends at x 256, y 150, the mark at x 258,
    // y 158. Depth 6 against 4 puts it in front.
    p.Child(Sprite("Sprite(Equipped)", 210, 110, "equipped", 96, 96, 6));
    p.Child(Arrow("Image Button(LeftPack)", -340, -10, true, "LeftPack"));
    p.Child(Arrow("Image Button(RightPack)", 340, -10, false, "RightPack"));
    p.Child(
        StoreButton("Image Button(EquipTheme)", 0, -215, 300, 72, "Equip", "EquipTheme", 30, "ButtonGreen"));
    p.Child(Sprite("PotionIcon", 430, -215, "Potion", 48, 48, 5));
    p.Child(Label("Label(PotionNum)", 490, -215, "", kWhite, 26, 90, 6));
    return p;
}

Node Interface() {
    Node root = Root("UI Root");
    Node store = At("Root(Store)");
    store.Child(Sprite("Sprite (ToolBlackStrip)", 0, 300, "White", 1280, 100, 1, {0.05, 0.06, 0.09, 0.9}));
    store.Child(Label("Title", 0, 300, "STORE", kGold, 48, 400));
    store.Child(
        StoreButton("Image Button(BackToMenu)", -540, 300, 170, 64, "Back", "BackToMenu", 28, "ButtonRed"));
    // The group stays at the origin, so the tabs' positions read as store coordinates. At 160 wide
    // they cover x 300 to 460 and 470 to 630, a gap of 10.
    Node tabs = At("Tabs");
    tabs.Child(Tab("Image Button(SkinPage)", 380, 300, "ProfileInfo_S", "SkinPage"));
    tabs.Child(Tab("Image Button(EquipPage)", 550, 300, "ThemePageBtn", "EquipPage"));
    store.Child(std::move(tabs));
    store.Child(SkinPage());
    store.Child(ThemePage());
    Node tips = ModalPanel("Panel(UpgradeTips)", 20, "Upgrade", 600, 300, true);
    store.Child(std::move(tips));
    // The store is moved away here, so every child must have been added to it before this line.
    root.Child(std::move(store));
    // A sibling of Root(Store), not a child, so StorePath() cannot build its path. It lies over
    // the tabs (x 455 to 625) and starts inactive.
    Node close = StoreButton("Image Button(CloseWebView)", 540, 300, 170, 64, "Close", "CloseWebView", 28);
    close.Active(false);
    root.Child(std::move(close));
    return root;
}

// The figure: the robber's body, its six outfit parts swapped for the skin shown.
Node Figure() {
    scenekit::BodyLook look;
    look.stripes = false;
    look.bodyMaterial = "Skin_1_2";
    // The name "RoleModel" begins all six body part paths in Director().
    Node figure = scenekit::Humanoid("RoleModel", look, {scenekit::HandSet("handright", look, {})});
    figure.At(1.15, 1.3, 0).Euler(0, -20, 0);
    figure.Component("UIStoreFingerEvent");
    return figure;
}

Node Stage() {
    Node stage("Stage");
    Node floor("Floor");
    // Shares x 1.15 and z 0 with the figure standing on it; move them together.
    floor.At(1.15, -0.05, 0).Scale(2.4, 0.1, 2.4).Mesh("Cylinder", "StoreFloor", {0.22, 0.25, 0.32});
    stage.Child(std::move(floor));
    Node back("Backdrop");
    back.At(0, 2, -3).Scale(16, 8, 0.2).FlatMesh("Box", "StoreBackdrop", {0.12, 0.14, 0.2});
    stage.Child(std::move(back));
    return stage;
}

Node Cameras() {
    Node cam("Main Camera");
    // Turned by 180 degrees, the camera looks towards negative z, so positive x appears on the
    // left of the screen. That is why the figure stands at x 1.15. It is 4.2 units away in depth,
    // the backdrop 7.2.
    cam.At(0, 1.1, 4.2).Euler(4, 180, 0);
    Json f = Json::Object();
    f.Set("clearFlags", "SolidColor");
    f.Set("backgroundColor", scenekit::Color({0.08, 0.09, 0.13}));
    f.Set("fieldOfView", 50.0);
    // The inverted mask lets this camera draw every layer except those in kMask.
    f.Set("cullingMask", ~kMask);
    cam.Tag("MainCamera").Component("Camera", std::move(f));
    return cam;
}

Node Light() {
    Node sun("Sun");
    Json f = Json::Object();
    f.Set("color", scenekit::Color({1.0, 0.97, 0.9}));
    f.Set("intensity", 1.2);
    // A yaw of 200 is 20 degrees off the camera's 180, so the light falls from above on the side
    // the camera sees.
    sun.At(0, 10, 10).Euler(35, 200, 0).Component("Light", std::move(f));
    return sun;
}

Node Director() {
    Node d("StoreDirector");
    Json f = Json::Object();
    Json skins = Json::Array();
    // Counts from 1: "Skin_1_2" to "Skin_20_2". The first is also the material the figure is built
    // with.
    for (int i = 1; i <= 20; ++i) skins.Push("Skin_" + std::to_string(i) + "_2");
    f.Set("bodySkin", std::move(skins));
    const char* parts[] = {"RoleModel/trunk/trunk_new",         "RoleModel/handleft/handleft_new",
                           "RoleModel/handright/handright_new", "RoleModel/legleft/legleft_new",
                           "RoleModel/legright/legright_new",   "RoleModel/head/hat"};
    // Array order decides the field: index 0, the trunk, becomes "body1" and index 5, the hat,
    // "body6".
    for (int i = 0; i < 6; ++i) f.Set("body" + std::to_string(i + 1), parts[i]);
    f.Set("roleModel", "RoleModel");
    f.Set("skinDisNameLabel", StorePath("Panel(SkinPage)/Label(SkinName)"));
    f.Set("skinPriceLabel", StorePath("Panel(SkinPage)/Label(SkinPrice)"));
    f.Set("skinSetUnlockLabel", StorePath("Panel(SkinPage)/Image Button(SetSkin)/Label"));
    f.Set("skinLockSprite", StorePath("Panel(SkinPage)/Sprite(Lock)"));
    f.Set("setUnlockBtn", StorePath("Panel(SkinPage)/Image Button(SetSkin)"));
    f.Set("skinPagePanel", StorePath("Panel(SkinPage)"));
    f.Set("skinPageBtn", StorePath("Tabs/Image Button(SkinPage)"));
    f.Set("equipPagePanel", StorePath("Panel(EquipPage)"));
    f.Set("equipPageBtn", StorePath("Tabs/Image Button(EquipPage)"));
    Json themes = Json::Array();
    themes.Push("ThemeNormal");
    themes.Push("ThemeChristmas");
    f.Set("themeAll", std::move(themes));
    // Keep in the same order as the themes above. "Theme_Normal" comes first and is also the
    // picture ThemePage() starts with.
    Json pictures = Json::Array();
    pictures.Push("Theme_Normal");
    pictures.Push("Theme_Christmas");
    f.Set("themeTextrueArray", std::move(pictures));
    f.Set("themeTextrue", StorePath("Panel(EquipPage)/Texture(Theme)"));
    f.Set("equippedSprite", StorePath("Panel(EquipPage)/Sprite(Equipped)"));
    f.Set("themeNumLabel", StorePath("Panel(EquipPage)/Label(PotionNum)"));
    f.Set("rootPanel", kRoot);
    f.Set("closeWebViewBtn", "UI Root/Image Button(CloseWebView)");
    d.Component("UIStoreDirector", std::move(f));
    return d;
}

}  // namespace

Json StoreScene() {
    std::vector<Node> objects;
    objects.push_back(Light());
    objects.push_back(Cameras());
    objects.push_back(Stage());
    objects.push_back(Figure());
    objects.push_back(Interface());
    objects.push_back(Director());
    return SceneDoc("StoreScene", std::move(objects));
}

}  // namespace menugen
