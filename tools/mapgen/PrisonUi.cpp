// Layout of the round's interface in the toolkit's virtual units (1280 x 720, origin at the screen's
// centre, y up). Every interface object sits on layer 5, the only layer the interface cameras draw,
// so the touch stick's own camera (layer 30) is not drawn twice.
#include "PrisonUi.h"

#include <string>
#include <utility>

#include "Node.h"

namespace mapgen {
namespace {

constexpr int kUiLayer = 5;
constexpr int kUiMask = 1 << kUiLayer;

const Rgba kWhite{1.0, 1.0, 1.0};
const Rgba kGold{1.0, 0.85, 0.25};
const Rgba kPale{0.85, 0.90, 1.0};
const Rgba kGreen{0.35, 1.0, 0.45};
const Rgba kRed{1.0, 0.35, 0.30};

Node Ui(const std::string& name, double x = 0, double y = 0) {
    Node n(name);
    n.Layer(kUiLayer).At(x, y, 0);
    return n;
}

Json LabelFields(const std::string& text, const Rgba& color, int size, double width, int depth) {
    Json f = Json::Object();
    f.Set("text", text);
    f.Set("font", size >= 30 ? "DejaVuSans-Bold" : "DejaVuSans");
    f.Set("fontSize", size);
    f.Set("color", Color(color));
    f.Set("width", width);
    f.Set("height", size * 1.4);
    f.Set("depth", depth);
    f.Set("overflowMethod", "ShrinkContent");
    f.Set("maxLineCount", 1);
    return f;
}

Node Label(const std::string& name, double x, double y, const std::string& text, const Rgba& color, int size,
           double width, int depth = 4) {
    Node n = Ui(name, x, y);
    n.Component("UILabel", LabelFields(text, color, size, width, depth));
    return n;
}

Json SpriteFields(const std::string& sprite, double w, double h, int depth, const Rgba& color = kWhite) {
    Json f = Json::Object();
    f.Set("spriteName", sprite);
    f.Set("type", "Sliced");
    f.Set("width", w);
    f.Set("height", h);
    f.Set("depth", depth);
    f.Set("color", Color(color));
    return f;
}

Node Sprite(const std::string& name, double x, double y, const std::string& sprite, double w, double h,
            int depth, const Rgba& color = kWhite) {
    Node n = Ui(name, x, y);
    n.Component("UISprite", SpriteFields(sprite, w, h, depth, color));
    return n;
}

Node LobbyData(Node node, const std::string& data) {
    Json f = Json::Object();
    f.Set("mData", data);
    node.Component("ZTLobbyDataReader", std::move(f));
    return node;
}

// A pressable button: its face is the child "Background" (the sprite the button and the lobby
// switch), its text the child "Label"; the hit box covers the face.
Node Button(const std::string& name, double x, double y, double w, double h, const std::string& sprite,
            const std::string& text, int size) {
    Node b = Ui(name, x, y);
    b.Component("UICollider");
    Json image = Json::Object();
    image.Set("normalSprite", sprite);
    image.Set("pressedSprite", "ButtonNullS_2");
    b.Component("UIImageButton", std::move(image));
    b.Child(Sprite("Background", 0, 0, sprite, w, h, 3));
    b.Child(Label("Label", 0, 0, text, kWhite, size, w - 24, 5));
    return b;
}

Node LobbyButton(Node button, const std::string& buttonName, const std::string& data) {
    Json f = Json::Object();
    f.Set("mButtonName", buttonName);
    button.Component("ZTLobbyButtonEvent", std::move(f));
    return data.empty() ? button : LobbyData(std::move(button), data);
}

Node Panel(const std::string& name, int depth) {
    Node p = Ui(name);
    Json f = Json::Object();
    f.Set("depth", depth);
    p.Component("UIPanel", std::move(f));
    return p;
}

// The players of the room: two columns of ten, slot i of the session's table on label i.
Node PlayerList() {
    Node list = LobbyData(Ui("PlayerList", -280, 10), "PlayerList");
    for (int i = 0; i < 20; ++i) {
        const double x = i < 10 ? -120 : 120, y = -26.0 * (i % 10);
        list.Child(Label("PlayerStatusLabel_" + std::to_string(i + 1), x, y, "", kPale, 18, 230));
    }
    return list;
}

constexpr const char* kNickLabel = "UI Root/Panel(Lobby)/Input(NickName)/Label";

Node NickNameInput() {
    Node input = Ui("Input(NickName)", -160, 150);
    input.Component("UICollider");
    Json in = Json::Object();
    in.Set("label", kNickLabel);
    in.Set("maxChars", 16);
    input.Component("UIInput", std::move(in));
    Json syn = Json::Object();
    syn.Set("myLabel", kNickLabel);
    input.Component("ZTNickNameInputSyn", std::move(syn));
    input.Child(Sprite("Background", 0, 0, "InputField", 300, 48, 3));
    input.Child(Label("Label", 0, 0, "New Player", kWhite, 22, 280, 5));
    return input;
}

Node Lobby() {
    Node lobby = Panel("Panel(Lobby)", 2);
    // The panel sprite is see-through; an opaque slab inside its rounded rim keeps the room's signs
    // from showing through the text.
    lobby.Child(Sprite("Backing", 0, 0, "White", 1090, 570, -1, {0.10, 0.12, 0.18}));
    lobby.Child(Sprite("Background", 0, 0, "PanelBack", 1120, 600, 0, {0.10, 0.12, 0.18}));
    lobby.Child(Label("Title", 0, 255, "PRISON LOBBY", kGold, 44, 700));
    lobby.Child(LobbyData(Label("RoomName", 0, 205, "", kPale, 24, 700), "WWServerConnectedNum"));
    lobby.Child(LobbyData(Label("TimeLeft", 330, 150, "", kGold, 24, 300), "GameRoundTimeRest"));
    lobby.Child(LobbyData(Label("IsServer", 330, 110, "", kPale, 20, 300), "IsServer"));
    lobby.Child(Label("NickNameCaption", -400, 150, "Nick name", kPale, 22, 180));
    lobby.Child(NickNameInput());
    lobby.Child(Label("PlayersCaption", -280, 50, "Players in the room", kGold, 24, 460));
    lobby.Child(PlayerList());
    // Both role buttons make the player a robber: every player of a round is one.
    lobby.Child(LobbyButton(Button("Image Button(CopSelect)", 180, 30, 190, 60, "ButtonNull_2", "Cop", 24),
                            "CopSelectButton", "CopSelectButton"));
    lobby.Child(
        LobbyButton(Button("Image Button(RobberSelect)", 390, 30, 190, 60, "ButtonNull_2", "Robber", 24),
                    "RobberSelectButton", "RobberSelectButton"));
    lobby.Child(LobbyData(Label("MyStatusLabel", 285, -45, "", kWhite, 22, 440), "MyStatusLabel"));
    lobby.Child(LobbyButton(Button("Image Button(Start)", 285, -125, 280, 76, "ButtonGreen", "Start", 32),
                            "StartButton", "StartButton"));
    lobby.Child(Label("Hint", 285, -205, "The portal opens once three players are in", kPale, 18, 440));
    return lobby;
}

// A full-screen panel with a dimmed backdrop, a headline and a line below it.
Node MessagePanel(const std::string& name, int depth, const std::string& headline, const Rgba& color,
                  const std::string& line) {
    Node p = Panel(name, depth);
    p.Child(Sprite("Background", 0, 0, "White", 1280, 720, 0, {0.0, 0.0, 0.0, 0.55}));
    p.Child(Label("Label", 0, 40, headline, color, 96, 1000));
    if (!line.empty()) p.Child(Label("Line", 0, -60, line, kWhite, 28, 1000));
    return p;
}

Node UiCamera() {
    Node cam = Ui("Camera");
    Json f = Json::Object();
    f.Set("cullingMask", kUiMask);
    f.Set("depth", 5);
    cam.Component("UICamera", std::move(f));
    return cam;
}

Node UiRoot(const std::string& name) {
    Node root(name);
    root.Layer(kUiLayer);
    Json f = Json::Object();
    f.Set("manualHeight", 720);
    f.Set("manualWidth", 1280);
    root.Component("UIRoot", std::move(f));
    root.Child(UiCamera());
    return root;
}

}  // namespace

Json SessionManager(SessionMode mode) {
    Node manager("MultiplayerManager");
    Json f = Json::Object();
    f.Set("copAvatarTemplate", "ZTCopAvatar");
    f.Set("robberAvatarTemplate", "ZTRobberAvatar");
    f.Set("mLobbyPanel", "UI Root/Panel(Lobby)");
    f.Set("myPlayerObj", "ExampleCharacter");
    f.Set("multiplayerMode", mode == SessionMode::CloudOnline ? "CloudOnline" : "LocalWiFi");
    manager.Component("ZTMultiplayerManager", std::move(f));
    return manager.Take();
}

Json InterfaceRoot(bool festive) {
    Node root = UiRoot("UI Root");
    root.Child(Lobby());
    root.Child(MessagePanel("Panel(YouWin)", 10, "You Win!", kGreen,
                            festive ? "You made it out for the holidays" : "You made it out of the prison"));
    root.Child(MessagePanel("Panel(YouLose)", 10, "You Lose", kRed, "The round is over for you"));
    root.Child(MessagePanel("Panel(YouDie)", 9, "You Died", kRed, "Watch the others until the round ends"));
    root.Child(MessagePanel("Panel(Pause)", 11, "Paused", kGold, ""));
    root.Child(MessagePanel("Panel(GameOver)", 10, "Game Over", kRed, ""));
    root.Child(
        MessagePanel("Panel(LostConnection)", 12, "Connection lost", kRed, "Trying to reach the room"));
    return root.Take();
}

// Shown while the next scene loads; the director switches it on and the interface root off.
Json LoadingRoot() {
    Node root = UiRoot("UIRootLoading");
    root.Active(false);
    Node panel = Panel("Panel(Loading)", 20);
    panel.Child(Sprite("Background", 0, 0, "White", 1280, 720, 0, {0.05, 0.06, 0.10}));
    panel.Child(Label("Label", 0, 0, "Loading...", kWhite, 48, 800));
    root.Child(std::move(panel));
    return root.Take();
}

Json PanelDirector() {
    Node director("UIMenuDirector");
    Json f = Json::Object();
    f.Set("mUIRootLoading", "UIRootLoading");
    f.Set("lUIRootLoading", "UI Root");
    director.Component("UIMenuDirector", std::move(f));
    director.Component("UIMenuDirectorExt");
    return director.Take();
}

}  // namespace mapgen
