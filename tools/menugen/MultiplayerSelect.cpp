// The two selection scenes of the networked games: "MultiplayerSelect" (worldwide rooms on the relay)
// and "LocalMultiplayerSelect" (the local Wi-Fi link), each offering the prison and the team
// battles, one director each with its sub-screens; and the room entry template of the worldwide list.
//
// The room list scrolls: its entries live far to the right on a layer of their own, seen by the
// "View Camera", whose view rectangle follows the list's frame on the main screen.
#include <string>
#include <utility>

#include "MenuKit.h"
#include "Menus.h"

namespace menugen {
namespace {

using namespace scenekit::ui;

// Shared by the view camera, the room list and each node of the entry template. The camera's mask
// is built from this number, so an entry node left on another layer would not show in the list.
constexpr int kListLayer = 6;
constexpr double kListX = 4000;  // where the entries live, away from the main interface
// Centre of the list's frame on the main screen. The hint under the list is placed from it too, so
// moving the frame moves both.
constexpr double kFrameX = -150, kFrameY = -55;
constexpr double kFrameW = 820, kFrameH = 330;
// An entry is 40 units narrower than the frame (780 against 820), which leaves 20 free on each
// side when it is centred.
constexpr double kEntryW = 780, kEntryH = 64;

// These paths repeat the node names given in SelectScene, WorldWide, RoomChoice and ConnectMenu.
// They are plain strings that nothing here checks, so renaming one of those nodes means changing
// them as well.
constexpr const char* kWorld = "UI Root/Root(WorldWide)";
constexpr const char* kConnect = "UI Root/Root(WorldWide)/Panel(RoomChoice)/ConnectMenu";

// Adds the separator itself, so `rest` starts without a slash: Path(kWorld, "Panel(RoomCreate)")
// gives "UI Root/Root(WorldWide)/Panel(RoomCreate)".
std::string Path(const char* base, const std::string& rest) {
    return std::string(base) + "/" + rest;
}

// The receiver component is the same for each button made here, so `buttonName` is what tells one
// click from another.
Node MapButton(const std::string& name, double x, double y, double w, double h, const std::string& text,
               const std::string& buttonName, int size = 28, const std::string& sprite = "Button") {
    return NamedButton(name, x, y, w, h, text, "MapSelectButtonEvent", buttonName, size, sprite);
}

// Puts the sprite, the collider and the click receiver together by hand instead of going through
// MapButton. `left` picks just the picture; the direction of the step is carried by `buttonName`,
// so the two have to agree at the call.
Node Arrow(const std::string& name, double x, double y, const std::string& buttonName, bool left) {
    Node b = At(name, x, y);
    b.Component("UISprite", SpriteFields(left ? "ArrowLeft" : "ArrowRight", 64, 64, 4));
    b.Component("UICollider");
    ClickTo(b, "MapSelectButtonEvent", buttonName);
    return b;
}

Node NickName(const std::string& name, double x, double y) {
    Node field = Input(name, x, y, 320, "New Player", 16);
    field.Component("NickNameInputSynInMenu");
    return field;
}

// Starts inactive, as do Local and Loading. The director is given the paths of all three roots,
// and in the local scene nothing but the backdrop is active under the interface root until one of
// them is switched on.
Node Choice() {
    Node root = At("Root(Choice)");
    root.Active(false);
    root.Child(Title("PLAY TOGETHER", 230));
    root.Child(
        MapButton("Button(LocalChoice)", 0, 70, 460, 92, "Local Wi-Fi", "LocalChoice", 34, "ButtonGreen"));
    root.Child(MapButton("Button(WorldWideChoice)", 0, -50, 460, 92, "Worldwide", "WorldWideChoice", 34,
                         "ButtonGreen"));
    root.Child(MapButton("Button(Back)", 0, -220, 300, 72, "Back", "ChoiceBack"));
    return root;
}

Node Local() {
    Node root = At("Root(Local)");
    root.Active(false);
    root.Child(Title("LOCAL WI-FI GAME", 270));
    root.Child(Label("Hint", 0, 205, "Players on the same network meet in the prison or in a team battle",
                     kPale, 24, 1100));
    // The picture and the name show the first map as a starting value. The director holds the
    // paths of both nodes, so their names must stay in step with mLWFMapUITexture and
    // mLWFMapNameLabel.
    root.Child(Picture("MapPicture", -250, 20, "map_1", 420, 240, 4));
    root.Child(Label("MapName", -250, -130, "West Prison", kWhite, 28, 420));
    root.Child(Arrow("Button(MapPre)", -500, 20, "LWFMapPre", true));
    root.Child(Arrow("Button(MapNext)", 0, 20, "LWFMapNext", false));
    root.Child(Label("NickCaption", 300, 110, "Your name", kDim, 24, 320));
    root.Child(NickName("Input(NickName)", 300, 60));
    root.Child(MapButton("Button(Start)", 300, -60, 320, 88, "Start", "LWFStart", 34, "ButtonGreen"));
    root.Child(MapButton("Button(Back)", 0, -280, 300, 72, "Back", "LocalBack"));
    return root;
}

// The node's name is passed a second time as the box's own value. The box whose tag is "Default"
// starts checked, which of the five regions is "Region(Auto)".
Node Region(const std::string& name, double x, const std::string& text, const std::string& tag) {
    Node box = CheckBox(name, x, 205, text, name, tag == "Default", 11, 90);
    Json f = Json::Object();
    f.Set("mServertag", tag);
    box.Component("ServerSelectCheckBox", std::move(f));
    return box;
}

Node Filter(const std::string& name, double x, double y, const std::string& text, bool checked) {
    Node box = CheckBox(name, x, y, text, name, checked, 12, 150);
    Json f = Json::Object();
    Json list = Json::Array();
    // The list names all three filters, the box itself included, by their full paths. A new filter
    // has to be added here as well as in ConnectMenu, or the other boxes will not know of it.
    for (const char* other : {"Filter(All)", "Filter(Open)", "Filter(Players)"})
        list.Push(Path(kConnect, other));
    f.Set("otherPlayerNumChkList", std::move(list));
    box.Component("RoomFilterCheckBox", std::move(f));
    return box;
}

// Ties the room list together by name: the component sits on this node, but the list's parent and
// the camera it refers to are built by RoomScrollView, outside this branch of the tree. The
// template name is the one RoomEntryTemplate gives its root node.
Node ConnectMenu() {
    Node menu = At("ConnectMenu", 0, 0);
    Json f = Json::Object();
    f.Set("roomEntryTemplate", "WVTRoomEntry");
    f.Set("roomObjParent", "UI Root/RoomScrollView/RoomList");
    f.Set("viewCamera", "UI Root/RoomScrollView/View Camera");
    // Points at a child named "Label" below the search field, not at the field itself.
    f.Set("searchInputLabel", Path(kConnect, "Input(Search)/Label"));
    f.Set("statusLabel", Path(kConnect, "StatusLabel"));
    menu.Component("WVTConnectMenu", std::move(f));
    // The regions, in a row under the title.
    const char* names[][3] = {{"Region(Auto)", "Auto", "Default"},
                              {"Region(US)", "US", "US"},
                              {"Region(EU)", "Europe", "EU"},
                              {"Region(ASIA)", "Asia", "ASIA"},
                              {"Region(JP)", "Japan", "JP"}};
    menu.Child(Label("RegionCaption", -440, 250, "Server region", kDim, 22, 300));
    // The bound has to match the rows of `names`. The boxes stand 170 apart, at x = -560, -390,
    // -220, -50 and 120, which keeps them left of the ping sprite at 470.
    for (int i = 0; i < 5; ++i) {
        menu.Child(Region(names[i][0], -560 + i * 170, names[i][1], names[i][2]));
    }
    menu.Child(Label("StatusLabel", kFrameX, 140, "Connecting...", kPale, 22, kFrameW));
    Node ping = Sprite("Ping", 470, 205, "ping_0", 44, 44, 5);
    Json pf = Json::Object();
    pf.Set("pingLabel", Path(kConnect, "PingLabel"));
    ping.Component("NetPingShow", std::move(pf));
    menu.Child(std::move(ping));
    menu.Child(Label("PingLabel", 560, 205, "offline", kPale, 22, 120));
    // The list's frame and the side column: search, filters, name, create.
    menu.Child(
        Sprite("ListFrame", kFrameX, kFrameY, "Panel", kFrameW + 20, kFrameH + 20, 2, {0.8, 0.85, 0.95}));
    // The hint goes 30 units below the list area: y = -55 - 330 / 2 - 30 = -250.
    menu.Child(
        Label("ListHint", kFrameX, kFrameY - kFrameH / 2 - 30, "Tap a room to join it", kDim, 20, kFrameW));
    // Centre of the side column. The drawn frame ends at x = -150 + 840 / 2 = 270, and the
    // 300-wide search field begins at 440 - 150 = 290, so 20 units stay between them. RoomChoice
    // repeats this value for the controls below the filters, and both must move together.
    const double side = 440;
    menu.Child(Label("SearchCaption", side, 120, "Search", kDim, 22, 300));
    menu.Child(Input("Input(Search)", side, 75, 300, "", 27));
    menu.Child(Filter("Filter(All)", side - 110, 30, "All rooms", true));
    menu.Child(Filter("Filter(Open)", side - 110, -12, "Not full", false));
    menu.Child(Filter("Filter(Players)", side - 110, -54, "With players", false));
    return menu;
}

Node RoomChoice() {
    Node p = Panel("Panel(RoomChoice)", 1);
    p.Child(Title("WORLDWIDE ROOMS", 300));
    Node menu = ConnectMenu();
    p.Child(std::move(menu));
    const double side = 440;
    // These controls carry on down the same column under ConnectMenu's last filter, which is at y
    // = -54. They are children of the panel and not of ConnectMenu, so paths built from kConnect
    // do not reach them.
    p.Child(Label("NickCaption", side, -105, "Your name", kDim, 22, 300));
    p.Child(NickName("Input(NickName)", side, -150));
    p.Child(MapButton("Button(Create)", side, -235, 300, 76, "Create Room", "WWCreate", 28, "ButtonGreen"));
    p.Child(MapButton("Button(Back)", -560 + 100, -300, 200, 64, "Back", "WorldWideBack", 26));
    return p;
}

// Positions inside a row are relative to its centre at x = 250. The buttons at -240 and 240 are 72
// wide, so their inner edges lie 204 from the centre, clear of the 360-wide label that reaches
// 180. The label starts empty and is found through the path the director holds, so `labelName`
// must match that path.
Node Stepper(const std::string& name, double y, const std::string& labelName, const std::string& sub,
             const std::string& add) {
    Node row = At(name, 250, y);
    row.Child(Label(labelName, 0, 0, "", kWhite, 30, 360));
    row.Child(MapButton("Button(Sub)", -240, 0, 72, 64, "-", sub, 36));
    row.Child(MapButton("Button(Add)", 240, 0, 72, 64, "+", add, 36));
    return row;
}

Node RoomCreate() {
    // Hidden at the start because it takes up the same screen area as Panel(RoomChoice), which
    // begins visible.
    Node p = Panel("Panel(RoomCreate)", 1, false);
    p.Child(Title("CREATE A ROOM", 300));
    p.Child(Picture("MapPicture", -320, 40, "map_1", 420, 240, 4));
    p.Child(Arrow("Button(MapPre)", -570, 40, "WWMapPre", true));
    p.Child(Arrow("Button(MapNext)", -70, 40, "WWMapNext", false));
    p.Child(Label("MapName", -320, -120, "West Prison", kWhite, 28, 420));
    p.Child(Label("NameCaption", 250, 205, "Room name", kDim, 24, 420));
    Node name = Input("Input(RoomName)", 250, 160, 460, "", 27);
    name.Component("RoomNameInputSynInMenu");
    p.Child(std::move(name));
    p.Child(Stepper("MaxPlayers", 60, "MaxNumLabel", "WWMaxNumSub", "WWMaxNumAdd"));
    p.Child(Stepper("RoundTime", -40, "MaxTimeLabel", "WWMaxTimeSub", "WWMaxTimeAdd"));
    p.Child(MapButton("Button(Start)", 250, -160, 340, 88, "Create and Play", "WWStart", 30, "ButtonGreen"));
    p.Child(MapButton("Button(Back)", -460, -300, 200, 64, "Back", "WWRoomCreateBack", 26));
    return p;
}

// Unlike the other roots this one is left active, so the worldwide scene opens with the room list
// up.
Node WorldWide() {
    Node root = At("Root(WorldWide)");
    root.Child(RoomChoice());
    root.Child(RoomCreate());
    return root;
}

Node Loading() {
    Node root = At("Root(Loading)");
    root.Active(false);
    root.Child(Label("LoadingLabel", 0, 40, "Loading...", kGold, 56, 1100));
    // The tip starts empty and has no component of its own to fill it; the director receives its
    // path as mTipsLabel.
    root.Child(Label("TipsLabel", 0, -80, "", kPale, 24, 1000, 6, 2));
    return root;
}

// The list's own camera and the table of entries, both far to the right of the main interface.
Node RoomScrollView() {
    Node view = At("RoomScrollView");
    // The mask has a single bit set, 1 << 6 = 64, so this camera draws the list's layer and leaves
    // the main interface out.
    Node cam = Camera("View Camera", 6, 1 << kListLayer);
    cam.Layer(kListLayer).At(kListX, 0, 0);
    Json drag = Json::Object();
    drag.Set("rootForBounds", "UI Root/RoomScrollView/RoomList");
    cam.Component("UIDraggableCamera", std::move(drag));
    Json fit = Json::Object();
    // Follows the drawn frame, ListFrame, which is 20 units larger each way than kFrameW by
    // kFrameH.
    fit.Set("frame", Path(kConnect, "ListFrame"));
    cam.Component("UIViewRectFit", std::move(fit));
    view.Child(std::move(cam));
    // The list's origin is its top left corner as the camera sees it: x = 4000 - 780 / 2 = 3610
    // puts it half an entry left of the camera's centre, and y = 330 / 2 - 4 = 161 puts it 4 units
    // below the top of the list area.
    Node list = At("RoomList", kListX - kEntryW / 2, kFrameH / 2 - 4, kListLayer);
    Json table = Json::Object();
    table.Set("padding", Json::Numbers({0, 4}));
    list.Component("UITable", std::move(table));
    view.Child(std::move(list));
    return view;
}

// Both scenes use the same director component. The fields before the `worldwide` block name nodes
// that SelectScene builds in either case; the ones inside it name nodes that exist in the
// worldwide scene alone.
Node Director(bool worldwide) {
    Node d("MultiplayerSelectDirector");
    Json f = Json::Object();
    f.Set("mUIRootChoice", "UI Root/Root(Choice)");
    f.Set("mUIRootLocal", "UI Root/Root(Local)");
    f.Set("mUIRootLoading", "UI Root/Root(Loading)");
    f.Set("mLoadingLabel", "UI Root/Root(Loading)/LoadingLabel");
    f.Set("mTipsLabel", "UI Root/Root(Loading)/TipsLabel");
    Json maps = Json::Array();
    // In the director's order of worldwide maps: the two prisons, then the team battles 3 to 10.
    maps.Push("map_1");
    maps.Push("map_2");
    // Position in the array follows the map number less one: "map_1" is at 0 and "map_team_3" at
    // 2, up to "map_team_10" at 9. The order matters, since the entries carry no other key.
    for (int n = 3; n <= 10; ++n) maps.Push("map_team_" + std::to_string(n));
    f.Set("mWWMapTexture", std::move(maps));
    f.Set("mLWFMapUITexture", "UI Root/Root(Local)/MapPicture");
    f.Set("mLWFMapNameLabel", "UI Root/Root(Local)/MapName");
    if (worldwide) {
        f.Set("mUIRootWorldWide", kWorld);
        f.Set("connectMenu", kConnect);
        f.Set("mRoomChoicePanel", Path(kWorld, "Panel(RoomChoice)"));
        f.Set("mRoomCreatePanel", Path(kWorld, "Panel(RoomCreate)"));
        f.Set("mRoomScrollViewRoot", "UI Root/RoomScrollView");
        f.Set("mWWMapUITexture", Path(kWorld, "Panel(RoomCreate)/MapPicture"));
        f.Set("mWWMapNameLabel", Path(kWorld, "Panel(RoomCreate)/MapName"));
        // This is the whole stepper row, caption and buttons together, while the two label fields
        // below reach inside the rows.
        f.Set("mRoundTimeRow", Path(kWorld, "Panel(RoomCreate)/RoundTime"));
        f.Set("mMaxNumLabel", Path(kWorld, "Panel(RoomCreate)/MaxPlayers/MaxNumLabel"));
        f.Set("mMaxTimeLabel", Path(kWorld, "Panel(RoomCreate)/RoundTime/MaxTimeLabel"));
    }
    f.Set("curSceneType", worldwide ? "Worldwide" : "Local");
    d.Component("MultiplayerSelectDirector", std::move(f));
    return d;
}

// The one flag decides both which branches are built and which paths the director gets, so the two
// cannot drift apart. The root must keep the name "UI Root", with which the absolute paths in this
// file begin.
Json SelectScene(const std::string& name, bool worldwide) {
    Node root = Root("UI Root");
    root.Child(Backdrop("Backdrop", {0.07, 0.09, 0.14}));
    root.Child(Choice());
    root.Child(Local());
    if (worldwide) {
        root.Child(WorldWide());
        root.Child(RoomScrollView());
    }
    root.Child(Loading());
    std::vector<Node> objects;
    objects.push_back(std::move(root));
    objects.push_back(Director(worldwide));
    return SceneDoc(name, std::move(objects));
}

}  // namespace

Json MultiplayerSelectScene() {
    return SelectScene("MultiplayerSelect", true);
}

Json LocalMultiplayerSelectScene() {
    return SelectScene("LocalMultiplayerSelect", false);
}

// Returns the bare node, not a scene document. Its label and sprite paths start at the entry's own
// name, so they hold wherever a copy is placed only as long as they are resolved from that root
// name.
Json RoomEntryTemplate() {
    Node entry("WVTRoomEntry");
    // The layer is set on the root here and again on each child below; a child added later needs
    // the same call.
    entry.Layer(kListLayer);
    entry.Component("UISprite", SpriteFields("Button", kEntryW, kEntryH, 1, {0.75, 0.8, 0.95}));
    entry.Component("UICollider");
    entry.Component("UIDragCamera");
    Json f = Json::Object();
    f.Set("mapNameLabel", "WVTRoomEntry/MapName");
    f.Set("PlayerNumberLabel", "WVTRoomEntry/Players");
    f.Set("roomNameLabel", "WVTRoomEntry/RoomName");
    f.Set("mapLogoSprite", "WVTRoomEntry/MapLogo");
    entry.Component("WVTRoomInfo", std::move(f));
    // The columns fit side by side within the entry's half width of 390: logo -380 to -300, room
    // name -260 to 70, map name 80 to 280, players 285 to 375. Widening one means shifting its
    // neighbours.
    entry.Child(Sprite("MapLogo", -340, 0, "map_1", 80, 48, 2).Layer(kListLayer));
    Node name = Label("RoomName", -95, 0, "", kWhite, 26, 330, 3);
    entry.Child(std::move(name.Layer(kListLayer)));
    entry.Child(Label("MapName", 180, 0, "", kPale, 22, 200, 3).Layer(kListLayer));
    entry.Child(Label("Players", 330, 0, "", kGold, 24, 90, 3).Layer(kListLayer));
    Json doc = entry.Take();
    return doc;
}

}  // namespace menugen
