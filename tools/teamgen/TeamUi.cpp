// The battle screen of the team battle scenes, in the toolkit's virtual units (1280 x 720, origin
// at the screen's centre, y up): the HUD, the lobby of the local or worldwide battle, the scoreboard
// with the battle's end, the touch stick and the fire button's layer.
#include <string>
#include <utility>

#include "TeamScene.h"
#include "scenekit/ChatPanel.h"
#include "scenekit/Hud.h"
#include "scenekit/Ui.h"

namespace teamgen {
namespace {

using namespace ui;  // the widget kit

const Rgba kCopBlue{0.45, 0.70, 1.0};
const Rgba kRobberRed{1.0, 0.45, 0.35};
// The sprite of a pressed lobby or screen button.
constexpr const char* kPressed = "ButtonNullS_2";

constexpr const char* kRoot = "UI Root";

Node WithReader(Node node, const std::string& data) {
    node.Component("LobbyDataReader", Fields({{"mData", Json(data)}}));
    return node;
}

Node LobbyButton(Node button, const std::string& buttonName, const std::string& data,
                 const std::string& tips = "") {
    Json f = Fields({{"mButtonName", Json(buttonName)}});
    if (!tips.empty()) f.Set("mTeamChangeTipsLabel", tips);
    button.Component("LobbyButtonEvent", std::move(f));
    return data.empty() ? button : WithReader(std::move(button), data);
}

// Twenty labels "PlayerStatusLabel_1".."_20" in two columns of ten: the Cop rows, then the Robber
// rows of the scoreboard, or slot i of the session's table in the player list.
Node StatusLabels(Node list, bool teamColours) {
    for (int i = 0; i < 20; ++i) {
        const double x = i < 10 ? -160 : 160, y = -28.0 * (i % 10);
        const Rgba& c = !teamColours ? kPale : i < 10 ? kCopBlue : kRobberRed;
        list.Child(Label("PlayerStatusLabel_" + std::to_string(i + 1), x, y, "", c, 19, 300, 4));
    }
    return list;
}

Node Scoreboard(const std::string& path, double x, double y, bool relay) {
    Node board = At(path, x, y);
    board.Child(Label("CopCaption", -160, 36, "COP", kCopBlue, 26, 300, 4));
    board.Child(Label("RobberCaption", 160, 36, "ROBBER", kRobberRed, 26, 300, 4));
    return WithReader(StatusLabels(std::move(board), true), relay ? "WWPlayerList" : "PlayerListInGame");
}

Node NickNameInput(const std::string& panel, double x, double y) {
    const std::string label = std::string(kRoot) + "/" + panel + "/Input(NickName)/Label";
    Node input = ui::TextField("Input(NickName)", x, y, 300, 48, label, 16);
    input.Component("NickNameInputSyn", Fields({{"myLabel", Json(label)}}));
    input.Child(Label("Label", 0, 0, "New Player", kWhite, 22, 280, 5));
    return input;
}

Node LobbyFrame(const std::string& title) {
    Node lobby = Panel("Panel(Lobby)", 3);
    ui::AddBacking(lobby, 1120, 630, -1);
    lobby.Child(Label("Title", 0, 270, title, kGold, 42, 700, 4));
    lobby.Child(Label("NickNameCaption", -420, 170, "Nick name", kPale, 22, 180, 4));
    lobby.Child(NickNameInput("Panel(Lobby)", -180, 170));
    return lobby;
}

// The worldwide lobby: the player is in the battle at once with a drawn team; here it may change
// team while the teams allow, see who is in, and go.
Node RelayLobby() {
    const std::string tips = std::string(kRoot) + "/Panel(Lobby)/Tips";
    Node lobby = LobbyFrame("TEAM BATTLE");
    lobby.Child(WithReader(Label("RoomName", 0, 225, "", kPale, 24, 700, 4), "WWServerConnectedNum"));
    lobby.Child(WithReader(Label("TimeLeft", 380, 170, "", kGold, 24, 300, 4), "GameRoundTimeRest"));
    lobby.Child(Label("TeamCaption", 200, 110, "Your team", kPale, 22, 300, 4));
    lobby.Child(LobbyButton(
        BackgroundButton("Image Button(CopSelect)", 100, 60, 190, 60, "ButtonNull_2", "Cop", 24, kPressed),
        "WWCopSelectButton", "CopSelectButton", tips));
    lobby.Child(LobbyButton(BackgroundButton("Image Button(RobberSelect)", 310, 60, 190, 60, "ButtonNull_2",
                                             "Robber", 24, kPressed),
                            "WWRobberSelectButton", "RobberSelectButton", tips));
    // A refused team change says why here, and the words go again after a few seconds.
    Node tipsLabel = Label("Tips", 205, 5, "", kRobberRed, 20, 440, 4);
    tipsLabel.Component("UIWWTeamChangeLabel");
    lobby.Child(std::move(tipsLabel));
    lobby.Child(LobbyButton(
        BackgroundButton("Image Button(Go)", 205, -90, 280, 76, "ButtonGreen", "Go", 32, kPressed),
        "WWStartButton", "WWStartButton"));
    lobby.Child(Label("Hint", 205, -170, "Ten minutes; the team with more kills wins", kPale, 18, 440, 4));
    Node board = Scoreboard("Scores", -300, 60, true);
    board.Scale(0.8, 0.8, 1);
    lobby.Child(std::move(board));
    return lobby;
}

// The local lobby: choose a team (ready), or quick start with a drawn team, then wait for the
// others; refresh starts over.
Node LocalLobby() {
    Node lobby = LobbyFrame("LOCAL TEAM BATTLE");
    lobby.Child(Label("PlayersCaption", -300, 100, "Players nearby", kGold, 24, 460, 4));
    Node list = WithReader(StatusLabels(At("PlayerList", -300, 60), false), "PlayerList");
    list.Scale(0.8, 0.8, 1);
    lobby.Child(std::move(list));
    lobby.Child(LobbyButton(
        BackgroundButton("Image Button(CopSelect)", 100, 80, 190, 60, "ButtonNull_2", "Cop", 24, kPressed),
        "CopSelectButton", "CopSelectButton"));
    lobby.Child(LobbyButton(BackgroundButton("Image Button(RobberSelect)", 310, 80, 190, 60, "ButtonNull_2",
                                             "Robber", 24, kPressed),
                            "RobberSelectButton", "RobberSelectButton"));
    lobby.Child(WithReader(Label("MyStatusLabel", 205, 10, "", kWhite, 22, 440, 4), "MyStatusLabel"));
    lobby.Child(LobbyButton(BackgroundButton("Image Button(Start)", 205, -80, 280, 76, "ButtonGreen",
                                             "Quick Start", 30, kPressed),
                            "StartButton", "StartButton"));
    lobby.Child(LobbyButton(
        BackgroundButton("Image Button(Refresh)", 205, -170, 200, 56, "Button", "Refresh", 22, kPressed),
        "RefreshButton", ""));
    return lobby;
}

Node ScoreboardPanel(bool relay) {
    Node p = Panel("Panel(Scoreboard)", 4);
    p.Active(false);
    ui::AddBacking(p, 910, 530, -1);
    p.Child(Label("Title", 0, 220, "SCOREBOARD", kGold, 40, 700, 4));
    p.Child(WithReader(Label("TimeLeft", 0, 175, "", kPale, 24, 400, 4), "GameRoundTimeRest"));
    p.Child(Scoreboard("Scores", 0, 110, relay));
    p.Child(Label("Result", 0, -210, "", kGold, 34, 800, 4));
    return p;
}

Node HudExtras() {
    Node hud = At("BattleClock");
    hud.Child(Sprite("ClockBack", 0, 276, "White", 190, 40, 1, {0.05, 0.06, 0.10, 0.6}));
    hud.Child(WithReader(Label("Clock", 0, 276, "", kGold, 26, 180, 4), "GameRoundTimeRest"));
    hud.Child(Label("Crosshair", 0, 0, "+", kWhite, 30, 40, 4));
    Node scores =
        BackgroundButton("Image Button(Scores)", 560, 250, 150, 50, "Button", "Scores", 22, kPressed);
    scores.Tag(hud::kTopRight)
        .Component("TeamScoreboardButton",
                   Fields({{"panel", Json(std::string(kRoot) + "/Panel(Scoreboard)")}}));
    hud.Child(std::move(scores));
    return hud;
}

}  // namespace

Node BattleScreen(const TeamMap& map) {
    Node root = ui::AdaptedRoot(kRoot);
    root.Component("GunInfoHud");
    root.Component("TeamBattleEnd",
                   Fields({{"scoreboardPanel", Json(std::string(kRoot) + "/Panel(Scoreboard)")},
                           {"resultLabel", Json(std::string(kRoot) + "/Panel(Scoreboard)/Result")}}));
    root.Child(Label("Seconds", 0, 60, "", {1.0, 0.9, 0.3}, 64, 200, 4));
    root.Child(hud::Tagged(Label("Bullets", 520, -300, "7 | 63", kWhite, 28, 200, 4), hud::kBottomRight));
    Node gun = Sprite("SwitchButtonBackground", 520, -240, "Deagle", 160, 70, 3);
    gun.Tag(hud::kBottomRight).Component("UICollider").Component("TeamGunSwitchButton");
    root.Child(std::move(gun));
    root.Child(hud::DamageFlash());
    root.Child(hud::TeamBattleHud(kRoot));
    root.Child(HudExtras());
    // Chat lines go to the battle's session; a soldier has no actions of its own to play.
    root.Child(hud::Tagged(scenekit::chat::ChatButton(560, 190), hud::kTopRight));
    root.Child(scenekit::chat::ChatPanel(kRoot, false));
    root.Child(ScoreboardPanel(map.relay));
    root.Child(map.relay ? RelayLobby() : LocalLobby());
    return root;
}

// The soldier's controls find this layer's camera by the scene's kind: "InGameMenu-Online" on the
// relay, "InGameMenu-Local" on the local link.
Node InGameMenu(const TeamMap& map, const Rgba& accent) {
    Node fire = hud::FireButton(kMenuLayer);
    fire.Mesh("Cylinder", "FireButtonFace", accent).Box();
    return hud::InGameMenu(map.relay ? "InGameMenu-Online" : "InGameMenu-Local", kMenuLayer, std::move(fire));
}

}  // namespace teamgen
