// Layout of the round's interface in the toolkit's virtual units (1280 x 720, origin at the screen's
// centre, y up). Every interface object sits on layer 5, the only layer the interface cameras draw,
// so the touch stick's own camera (layer 30) is not drawn twice.
#include "PrisonUi.h"

#include <string>
#include <utility>

#include "PrisonFight.h"
#include "scenekit/ChatPanel.h"
#include "scenekit/Hud.h"
#include "scenekit/Node.h"
#include "scenekit/Ui.h"

namespace mapgen {
namespace {

using ui::At;
using ui::BackgroundButton;
using ui::ClickTo;
using ui::kGold;
using ui::kPale;
using ui::kSlab;
using ui::kWhite;
using ui::Label;
using ui::Panel;
using ui::Sprite;

// The lobby has a layer and a camera of its own, drawn over the round screen and the touch stick
// (whose camera is at depth 10), which would otherwise show through it.
constexpr int kLobbyLayer = 6;

const Rgba kGreen{0.35, 1.0, 0.45};
const Rgba kRed{1.0, 0.35, 0.30};
// The sprite of a pressed lobby or round-screen button.
constexpr const char* kPressed = "ButtonNullS_2";

Node LobbyData(Node node, const std::string& data) {
    Json f = Json::Object();
    f.Set("mData", data);
    node.Component("ZTLobbyDataReader", std::move(f));
    return node;
}

Node LobbyButton(Node button, const std::string& buttonName, const std::string& data) {
    Json f = Json::Object();
    f.Set("mButtonName", buttonName);
    button.Component("ZTLobbyButtonEvent", std::move(f));
    return data.empty() ? button : LobbyData(std::move(button), data);
}

// The players of the room: two columns of ten, slot i of the session's table on label i.
Node PlayerList() {
    Node list = LobbyData(At("PlayerList", -280, 10), "PlayerList");
    for (int i = 0; i < 20; ++i) {
        const double x = i < 10 ? -120 : 120, y = -26.0 * (i % 10);
        list.Child(Label("PlayerStatusLabel_" + std::to_string(i + 1), x, y, "", kPale, 18, 230, 4));
    }
    return list;
}

constexpr const char* kNickLabel = "UI Root/Panel(Lobby)/Input(NickName)/Label";

Node NickNameInput() {
    Node input = ui::TextField("Input(NickName)", -160, 150, 300, 48, kNickLabel, 16);
    Json syn = Json::Object();
    syn.Set("myLabel", kNickLabel);
    input.Component("ZTNickNameInputSyn", std::move(syn));
    // Its text at start is the field's placeholder, dimmer than a typed name.
    input.Child(Label("Label", 0, 0, "New Player", ui::kPlaceholder, 22, 280, 5));
    return input;
}

Node Lobby() {
    Node lobby = Panel("Panel(Lobby)", 2);
    // The panel sprite is see-through; an opaque slab inside its rounded rim keeps the room's signs
    // from showing through the text.
    // It also takes the presses that miss the lobby's controls, so they are not shots or swipes.
    ui::AddBacking(lobby, 1120, 600, -1, true);
    lobby.Child(Label("Title", 0, 255, "PRISON LOBBY", kGold, 44, 700, 4));
    lobby.Child(LobbyData(Label("RoomName", 0, 205, "", kPale, 24, 700, 4), "WWServerConnectedNum"));
    lobby.Child(LobbyData(Label("TimeLeft", 330, 150, "", kGold, 24, 300, 4), "GameRoundTimeRest"));
    lobby.Child(LobbyData(Label("IsServer", 330, 110, "", kPale, 20, 300, 4), "IsServer"));
    lobby.Child(Label("NickNameCaption", -400, 150, "Nick name", kPale, 22, 180, 4));
    lobby.Child(NickNameInput());
    lobby.Child(Label("PlayersCaption", -280, 50, "Players in the room", kGold, 24, 460, 4));
    lobby.Child(PlayerList());
    // Both role buttons make the player a robber: every player of a round is one.
    lobby.Child(LobbyButton(
        BackgroundButton("Image Button(CopSelect)", 180, 30, 190, 60, "ButtonNull_2", "Cop", 24, kPressed),
        "CopSelectButton", "CopSelectButton"));
    lobby.Child(LobbyButton(BackgroundButton("Image Button(RobberSelect)", 390, 30, 190, 60, "ButtonNull_2",
                                             "Robber", 24, kPressed),
                            "RobberSelectButton", "RobberSelectButton"));
    lobby.Child(LobbyData(Label("MyStatusLabel", 285, -45, "", kWhite, 22, 440, 4), "MyStatusLabel"));
    lobby.Child(LobbyButton(
        BackgroundButton("Image Button(Start)", 285, -125, 280, 76, "ButtonGreen", "Start", 32, kPressed),
        "StartButton", "StartButton"));
    lobby.Child(Label("Hint", 285, -205, "The portal opens once three players are in", kPale, 18, 440, 4));
    return lobby;
}

// A full-screen panel with a dimmed backdrop, a headline and a line below it.
Node MessagePanel(const std::string& name, int depth, const std::string& headline, const Rgba& color,
                  const std::string& line) {
    Node p = Panel(name, depth);
    p.Child(Sprite("Background", 0, 0, "White", 1280, 720, 0, {0.0, 0.0, 0.0, 0.55}));
    p.Child(Label("Label", 0, 40, headline, color, 96, 1000, 4));
    if (!line.empty()) p.Child(Label("Line", 0, -60, line, kWhite, 28, 1000, 4));
    return p;
}

// --- the round screen ------------------------------------------------------------------------

constexpr const char* kScreen = "UI Root/Panel(RoundScreen)";

std::string ScreenPath(const std::string& rest) {
    return std::string(kScreen) + "/" + rest;
}

Node ScreenButton(Node button, const std::string& buttonName) {
    ClickTo(button, "UIZTSceneBtnEvent", buttonName);
    return button;
}

// A hint bubble beside a potion button, hidden until a refused press shows it for a second.
Node Tip(const std::string& name, double x, double y, const std::string& text) {
    Node tip = At(name, x, y);
    tip.Active(false);
    tip.Child(Sprite("Background", 0, 0, "PanelBack", 300, 56, 6, kSlab));
    tip.Child(Label("Label", 0, 0, text, kGold, 20, 280, 7));
    return tip;
}

// Sprint potion: the use button with its draining overlay, the open button and the count.
Node PotionGroup() {
    Node group = At("Potion", 540, 40);
    Node use =
        ScreenButton(BackgroundButton("UsePotion", 0, 0, 110, 110, "Potion", "", 20, kPressed), "UsinPotion");
    Json front = ui::SpriteFields("White", 110, 110, 4, {0.0, 0.0, 0.0, 0.0});
    front.Set("type", "Filled");
    use.Child(At("Front").Component("UISprite", std::move(front)));
    use.Child(Label("Caption", 0, -72, "Sprint", kWhite, 20, 140, 5));
    group.Child(std::move(use));
    group.Child(
        ScreenButton(BackgroundButton("OpenPotion", 0, 130, 110, 50, "ButtonGreen", "Open", 22, kPressed),
                     "OpenOnePotion"));
    // A dark slab under the count keeps it readable over the sunlit yard.
    group.Child(Sprite("PotionNumBack", 70, 40, "White", 46, 40, 5, {0.10, 0.12, 0.18, 0.8}));
    group.Child(Label("PotionNum", 70, 40, "", kGold, 26, 60, 6));
    group.Child(Tip("TapUsePotionTip", -230, 0, "The sprint is cooling down"));
    group.Child(Tip("TapOpenPotionTip", -230, 130, "No sprint potion left"));
    return group;
}

// Food slots 0 and 1: the button names are the slot numbers the screen button reads.
Node FoodGroup() {
    Node group = At("Food", 380, -300);
    for (int i = 0; i < 2; ++i) {
        Node b = ScreenButton(BackgroundButton(std::to_string(i + 1), i * 110.0, 0, 90, 90,
                                               i ? "carrot" : "apple", "", 24, kPressed),
                              "Food");
        b.Active(false);
        group.Child(std::move(b));
    }
    return group;
}

Node BadgeBox(int i) {
    Node box = At("Checkbox_TeamLogo_" + std::to_string(i), -560 + i * 70.0, 300);
    box.Component("UICollider");
    Json toggle = Json::Object();
    toggle.Set("group", 7);
    toggle.Set("startsChecked", i == 0);
    toggle.Set("checkSprite", ScreenPath("Badges/Checkbox_TeamLogo_" + std::to_string(i) + "/Check"));
    box.Component("UIToggle", std::move(toggle));
    Json sw = Json::Object();
    sw.Set("myTag", "TeamLogo_" + std::to_string(i));
    box.Component("TeamLogoSwitch", std::move(sw));
    box.Child(Sprite("Logo", 0, 0, "TeamLogo_" + std::to_string(i), 56, 56, 3));
    box.Child(Sprite("Check", 18, -18, "CheckboxOn", 26, 26, 4));
    return box;
}

Node RoundScreen() {
    Node screen = Panel("Panel(RoundScreen)", 1);
    Json audio = Json::Object();
    audio.Set("playOnAwake", false);
    screen.Component("AudioSource", std::move(audio));
    Json d = Json::Object();
    Json clips = Json::Array();
    clips.Push("potion_refuse");
    clips.Push("potion_open");
    clips.Push("potion_use");
    d.Set("potionClips", std::move(clips));
    d.Set("usingPotionBtn", ScreenPath("ControlPanel/Potion/UsePotion"));
    d.Set("openPotionBtn", ScreenPath("ControlPanel/Potion/OpenPotion"));
    d.Set("usingPotionFrontSprite", ScreenPath("ControlPanel/Potion/UsePotion/Front"));
    d.Set("potionNumLabel", ScreenPath("ControlPanel/Potion/PotionNum"));
    d.Set("tapUsePotionTip", ScreenPath("ControlPanel/Potion/TapUsePotionTip"));
    d.Set("tapOpenPotionTip", ScreenPath("ControlPanel/Potion/TapOpenPotionTip"));
    d.Set("controlPanel", ScreenPath("ControlPanel"));
    d.Set("commandPanel", ScreenPath("CommandPanel"));
    d.Set("changeViewBtn", ScreenPath("ChangeView"));
    Json food = Json::Array();
    food.Push(ScreenPath("CommandPanel/Food/1"));
    food.Push(ScreenPath("CommandPanel/Food/2"));
    d.Set("foodBtn", std::move(food));
    d.Set("teamLogoSprite", ScreenPath("TeamLogo"));
    d.Set("counterLabel", ScreenPath("CounterLabel"));
    screen.Component("UIZTSceneDirector", std::move(d));

    Node control = At("ControlPanel");
    control.Child(PotionGroup());
    screen.Child(std::move(control));
    Node command = At("CommandPanel");
    command.Child(FoodGroup());
    command.Child(FightButtons());
    screen.Child(std::move(command));
    Node change = ScreenButton(
        BackgroundButton("ChangeView", 0, -300, 240, 64, "ButtonNull_2", "Next player", 24, kPressed),
        "ChangeView");
    change.Active(false);
    screen.Child(std::move(change));
    screen.Child(Sprite("TeamLogo", -600, 230, "TeamLogo_0", 56, 56, 3));
    Node counter = Label("CounterLabel", 0, 220, "", kRed, 40, 600, 6);
    screen.Child(std::move(counter));
    Node badges = At("Badges");
    for (int i = 0; i < 4; ++i) badges.Child(BadgeBox(i));
    screen.Child(std::move(badges));
    return screen;
}

// The map's ambient sources, started by frame number.
Node AmbientSound() {
    Node holder("AmbientSound");
    for (const char* name :
         {"feng1", "feng2", "shuipao", "kunchong", "niaojiao1", "niaojiao2", "hailang1", "hailang2"}) {
        Node source(name);
        Json f = Json::Object();
        f.Set("clip", name);
        f.Set("playOnAwake", false);
        f.Set("volume", 0.6);
        source.Component("AudioSource", std::move(f));
        holder.Child(std::move(source));
    }
    holder.Component("ZTAudioManager");
    return holder;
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

// The way back to the main menu (through the transit scene), on the lobby and the result panels.
Node WithMenuButton(Node panel, double x, double y, const std::string& text, double w = 260) {
    Node b = BackgroundButton("Button(Mainmenu)", x, y, w, 64, "ButtonNull_2", text, 24, kPressed);
    panel.Child(std::move(ClickTo(b, "UIButtonEventKit", "Mainmenu")));
    return panel;
}

Json InterfaceRoot(bool festive) {
    Node root = ui::AdaptedRoot("UI Root");
    root.Child(RoundScreen());
    root.Child(scenekit::hud::RoundHud("UI Root"));
    root.Child(scenekit::hud::Tagged(scenekit::chat::ChatButton(570, 250), scenekit::hud::kTopRight));
    root.Child(scenekit::chat::ChatPanel("UI Root"));
    root.Child(AmbientSound());
    {
        ui::LayerScope lobbyLayer(kLobbyLayer);
        root.Child(WithMenuButton(Lobby(), -100, -268, "Leave", 180));
        root.Child(ui::Camera("LobbyCamera", 11, 1 << kLobbyLayer));
    }
    root.Child(WithMenuButton(
        MessagePanel("Panel(YouWin)", 10, "You Win!", kGreen,
                     festive ? "You made it out for the holidays" : "You made it out of the prison"),
        0, -180, "Main Menu"));
    root.Child(
        WithMenuButton(MessagePanel("Panel(YouLose)", 10, "You Lose", kRed, "The round is over for you"), 0,
                       -180, "Main Menu"));
    root.Child(MessagePanel("Panel(YouDie)", 9, "You Died", kRed, "Watch the others until the round ends"));
    root.Child(MessagePanel("Panel(Pause)", 11, "Paused", kGold, ""));
    root.Child(MessagePanel("Panel(GameOver)", 10, "Game Over", kRed, ""));
    root.Child(WithMenuButton(
        MessagePanel("Panel(LostConnection)", 12, "Connection lost", kRed, "Trying to reach the room"), 0,
        -180, "Main Menu"));
    return root.Take();
}

// Shown while the next scene loads; the director switches it on and the interface root off.
Json LoadingRoot() {
    Node root = ui::Root("UIRootLoading");
    root.Active(false);
    Node panel = Panel("Panel(Loading)", 20);
    panel.Child(Sprite("Background", 0, 0, "White", 1280, 720, 0, {0.05, 0.06, 0.10}));
    panel.Child(Label("Label", 0, 0, "Loading...", kWhite, 48, 800, 4));
    root.Child(std::move(panel));
    return root.Take();
}

Json PanelDirector() {
    return ui::PanelDirector("UIMenuDirector", "UIRootLoading", "UI Root").Take();
}

}  // namespace mapgen
