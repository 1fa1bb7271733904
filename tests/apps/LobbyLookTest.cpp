// The prison lobby as a new player meets it: drawn over the round screen and the touch stick,
// the nick name field empty with its placeholder, the robber role shown chosen.
#include <gtest/gtest.h>

#include <string>

#include "Client.h"
#include "frontend/UIMenuDirector.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/GUI.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "round/ZTCrossHair.h"
#include "round/ZTGame.h"
#include "round/ZTPlayer.h"

namespace cb {
namespace {

class PrisonLobbyLook : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        Prefs::UseMemory();
        Input::Reset();
        Screen::SetSize(1280, 720);
        client::RegisterGameTypes();
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(GetParam(), &error)) << error;
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    }
    void TearDown() override {
        world.Clear();
        Prefs::Close();
        Input::Reset();
    }
    float CameraDepth(const char* path) {
        GameObject* o = world.Find(path);
        auto* cam = o ? o->GetComponent<UICamera>() : nullptr;
        return cam ? cam->depth : -1.0f;
    }
    World world;
};

TEST_P(PrisonLobbyLook, TheLobbyIsDrawnAndPressedOverTheStickAndTheBadges) {
    const float lobby = CameraDepth("UI Root/LobbyCamera");
    EXPECT_GT(lobby, CameraDepth("UI Root/Camera")) << "over the round screen's badges";
    GameObject* stick = world.Find("Joystick/Camera");
    if (!stick) stick = world.Find("Joystick(Clone)/Camera");
    ASSERT_NE(stick, nullptr) << "the touch stick is loaded with the player";
    EXPECT_GT(lobby, stick->GetComponent<UICamera>()->depth) << "over the touch stick";
    // The stick's corner lies under the panel: a press there is the lobby's.
    GameObject* hit = UICamera::Raycast({170, 170});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "Backing");
}

// The crosshair is drawn after every interface camera: over the lobby it sat in the middle of the
// panel, and over the died and result panels likewise. It shows while the player plays.
TEST_P(PrisonLobbyLook, TheCrosshairIsNotDrawnOverTheLobby) {
    GameObject* player = world.Find("ExampleCharacter");
    ASSERT_NE(player, nullptr);
    auto* crosshair = player->GetComponent<ZTCrossHair>();
    ASSERT_NE(crosshair, nullptr);
    auto drawn = [&] {
        DrawList2D list;
        list.Begin(1280, 720);
        GUI::BeginPass(&list);
        crosshair->OnGUI();
        GUI::EndPass();
        return list.vertices().size();
    };
    EXPECT_EQ(drawn(), 0u) << "bars over the lobby";
    world.Find("UI Root/Panel(Lobby)")->SetActive(false);
    EXPECT_GT(drawn(), 0u) << "the round's crosshair";
    // Dead, the player watches under the "You Died" panel; at the round's end the result is up.
    ZTPlayer::mInstance->m_Lifestate = ZTLifeState::Null;
    EXPECT_EQ(drawn(), 0u) << "bars over the died panel";
    ZTPlayer::mInstance->m_Lifestate = ZTLifeState::Live;
    ZTGame::mInstance->m_Gamestate = ZTGameState::GameOver;
    EXPECT_EQ(drawn(), 0u) << "bars over the result";
}

// The panels that end the round cover a phone's wide screen to its edges and are drawn over the
// touch stick, which sat undimmed on them; their Main Menu button takes the press.
TEST_P(PrisonLobbyLook, TheRoundsEndPanelsCoverAWideScreenAndTheStick) {
    Screen::SetSize(2340, 1080);
    world.Step(1.0f / 60);
    GameObject* stick = world.Find("Joystick/Camera");
    if (!stick) stick = world.Find("Joystick(Clone)/Camera");
    ASSERT_NE(stick, nullptr);
    const float stickDepth = stick->GetComponent<UICamera>()->depth;
    using Tag = UIMenuDirector::PanelTag;
    for (const auto& [tag, name] :
         {std::pair{Tag::YouWinPanel, "Panel(YouWin)"}, std::pair{Tag::YouLosePanel, "Panel(YouLose)"},
          std::pair{Tag::LostConnection, "Panel(LostConnection)"}}) {
        SCOPED_TRACE(name);
        ASSERT_NE(UIMenuDirector::mInstance, nullptr);
        UIMenuDirector::mInstance->PopPanel(tag);  // looked at before a frame: a connected round hides
                                                   // the lost-connection panel at once
        GameObject* back = world.Find(std::string("UI Root/") + name + "/Background");
        ASSERT_NE(back, nullptr);
        auto* cam = UICamera::FindFor(*back);
        ASSERT_NE(cam, nullptr);
        EXPECT_GT(cam->depth, stickDepth) << "drawn under the touch stick";
        const auto corners = back->GetComponent<UIWidget>()->worldCorners();
        const Vector2 lo = cam->WorldToScreen(corners[0]), hi = cam->WorldToScreen(corners[2]);
        EXPECT_LE(lo.x, 0.0f);
        EXPECT_GE(hi.x, 2340.0f) << "the screen's sides left bright";
        GameObject* menu = world.Find(std::string("UI Root/") + name + "/Button(Mainmenu)");
        ASSERT_NE(menu, nullptr);
        GameObject* face = world.Find(std::string("UI Root/") + name + "/Button(Mainmenu)/Background");
        ASSERT_NE(face, nullptr);
        const auto m = face->GetComponent<UIWidget>()->worldCorners();
        GameObject* hit = UICamera::Raycast((cam->WorldToScreen(m[0]) + cam->WorldToScreen(m[2])) * 0.5f);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == menu || hit == face) << hit->name;
        UIMenuDirector::mInstance->PushPanel(tag);
    }
    Screen::SetSize(1280, 720);
}

TEST_P(PrisonLobbyLook, ANewPlayersNameFieldIsEmptyAndTypingStartsTheName) {
    GameObject* field = world.Find("UI Root/Panel(Lobby)/Input(NickName)");
    ASSERT_NE(field, nullptr);
    auto* input = field->GetComponent<UIInput>();
    EXPECT_EQ(input->value(), "") << "\"New Player\" is the placeholder, not text";
    EXPECT_EQ(input->defaultText(), "New Player");
    input->SetSelected(true);
    UICamera::InjectText("Rex");
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(input->value(), "Rex");
    EXPECT_EQ(Prefs::GetString("LocalMultiplayerNickName", ""), "Rex");
}

TEST_P(PrisonLobbyLook, TheRobberRoleShowsChosenAndTheCopButtonIsOutOfReach) {
    auto face = [&](const char* button) {
        GameObject* o = world.Find(std::string("UI Root/Panel(Lobby)/") + button + "/Background");
        return o ? o->GetComponent<UISprite>()->spriteName() : std::string();
    };
    EXPECT_EQ(face("Image Button(RobberSelect)"), "ButtonNullS_2");
    EXPECT_EQ(face("Image Button(CopSelect)"), "ButtonDisabled");
    auto* cop = world.Find("UI Root/Panel(Lobby)/Image Button(CopSelect)")->GetComponent<UIImageButton>();
    EXPECT_FALSE(cop->isEnabled());
}

TEST_P(PrisonLobbyLook, TheYardSignIsFixedToItsWallNotTurnedIntoIt) {
    GameObject* sign = world.Find("Prison/Sign");
    ASSERT_NE(sign, nullptr);
    auto* text = sign->GetComponent<TextMesh>();
    EXPECT_EQ(text->text, "PRISON YARD");
    EXPECT_FALSE(text->faceCamera) << "a sign turned to the camera swings half into the wall";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PrisonLobbyLook, ::testing::Values("ZTScene1_1", "ZTScene2_1", "ZTScene1"));

}  // namespace
}  // namespace cb
