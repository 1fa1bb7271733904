// The panel director: show and hide semantics, result panels, coin and lack tips, scene loads and events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FrontendFixture.h"

namespace {

using P = UIMenuDirector::PanelTag;
using S = UIMenuDirector::SceneTag;
using M = UIMenuDirector::SceneModTag;

// The names run against intuition: PopPanel shows a panel and PushPanel hides it. Showing does not
// restore the scene's own state, so Text comes on although it was off before. Hiding clears the
// active flag of Box and of Text, not just that of the direct child.
TEST_F(FrontendFixture, HidingKeepsThePanelNodeActiveWithEveryChildOffAndShowingTurnsTheWholeSubtreeOn) {
    cb::GameObject* tips = Panel("Panel(Tips)");
    cb::GameObject* deep = Child(Child(tips, "Box"), "Text");
    deep->SetActive(false);  // inactive in the scene
    CreateDirector();
    director->PopPanel(P::TipsPanel);
    EXPECT_TRUE(tips->activeSelf());
    EXPECT_TRUE(deep->activeSelf());
    EXPECT_TRUE(deep->activeInHierarchy());
    director->PushPanel(P::TipsPanel);
    EXPECT_TRUE(tips->activeSelf());
    EXPECT_FALSE(deep->activeSelf());
    EXPECT_FALSE(deep->transform->parent()->gameObject->activeSelf());
}

// The win panel has to be hidden without any call from the test, while the lobby's content stays
// on. The scene tag starts as SinglePlayer before any scene has been chosen.
TEST_F(FrontendFixture, CreationHidesTheOverlayPanelsAndLeavesTheLobbyAsTheSceneHasIt) {
    cb::GameObject* win = Panel("Panel(YouWin)");
    cb::GameObject* lobby = Panel("Panel(Lobby)");
    CreateDirector();
    EXPECT_FALSE(win->transform->Find("Content")->gameObject->activeSelf());
    EXPECT_TRUE(lobby->transform->Find("Content")->gameObject->activeSelf());
    EXPECT_EQ(director->curSceneTag, S::SinglePlayer);
}

// Death puts the pause panel away, but pause can be opened again on top of it. Both are up when
// the win panel is asked for, so it has two panels to clear.
TEST_F(FrontendFixture, AResultPanelShowsAloneOverPauseAndDeath) {
    cb::GameObject* win = Panel("Panel(YouWin)");
    cb::GameObject* pause = Panel("Panel(Pause)");
    cb::GameObject* die = Panel("Panel(YouDie)");
    CreateDirector();
    director->PopPanel(P::PausePanel);
    director->PopPanel(P::YouDiePanel);
    EXPECT_FALSE(Visible(pause)) << "the death panel puts the pause panel away";
    director->PopPanel(P::PausePanel);
    director->PopPanel(P::YouWinPanel);
    EXPECT_TRUE(Visible(win));
    EXPECT_FALSE(Visible(pause));
    EXPECT_FALSE(Visible(die));
}

TEST_F(FrontendFixture, ACoinDropShowsItsAmountForASecondAndARiseShowsNothing) {
    Panel("Panel(AddBulletTips)");
    cb::GameObject* label = cb::GameObject::Create("Label(AddBulletTips)");
    auto* text = label->AddComponent<cb::UILabel>();
    cb::GameObject* button = cb::GameObject::Create("Image Button(AddBullet)");
    // The balance is stored before the director's first frame, which takes 100 as the starting
    // point. The drop to 60 is then noticed as a difference, 100 - 60 = 40.
    UserDataKit::SetCoins(100);
    CreateDirector();
    Step();
    UserDataKit::SetCoins(60);
    Step();
    EXPECT_EQ(text->text(), " - 40");
    EXPECT_TRUE(Visible(Find("Panel(AddBulletTips)")));
    EXPECT_FALSE(button->activeSelf());
    // The tip replaces the bullet button for about a second: at 0.9 s the button is still hidden,
    // at 1.1 s it is back and the panel is gone.
    StepSeconds(0.9f);
    EXPECT_FALSE(button->activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(Visible(Find("Panel(AddBulletTips)")));

    // The old text is cleared first, so that anything written for the rise from 60 to 500 would
    // show up.
    text->SetText("");
    UserDataKit::SetCoins(500);
    Step(3);
    EXPECT_EQ(text->text(), "");
}

TEST_F(FrontendFixture, ALackOfCoinsIsShownOnceAndTheFlagCleared) {
    Panel("Panel(AddBulletTips)");
    auto* text = cb::GameObject::Create("Label(AddBulletTips)")->AddComponent<cb::UILabel>();
    CreateDirector();
    // The flag is a message through the preferences: a 1 asks for the tip, and the director sets
    // it back to 0 when it shows it. The key must be spelled exactly like this, as the director
    // reads it under this name.
    cb::Prefs::SetInt("CionNotEnough", 1);
    Step();
    EXPECT_EQ(text->text(), "  Lack");
    EXPECT_EQ(cb::Prefs::GetInt("CionNotEnough"), 0);
    StepSeconds(1.1f);
    EXPECT_FALSE(Visible(Find("Panel(AddBulletTips)")));
}

// The connection is looked at in each frame, so the panel follows the flag both ways.
TEST_F(FrontendFixture, ALostRelayConnectionKeepsItsPanelUpAndThePausePanelDown) {
    cb::GameObject* lost = Panel("Panel(LostConnection)");
    cb::GameObject* pause = Panel("Panel(Pause)");
    CreateSession();
    CreateDirector();
    Step();
    EXPECT_FALSE(Visible(lost));
    session->isRelayConnected = false;
    // The pause panel is opened after the connection is lost and before the next frame, so that
    // frame has to close it as well as show the lost panel.
    director->PopPanel(P::PausePanel);
    Step();
    EXPECT_TRUE(Visible(lost));
    EXPECT_FALSE(Visible(pause));
    session->isRelayConnected = true;
    Step();
    EXPECT_FALSE(Visible(lost));
}

// Some tags differ from their scene's name: MultiplayerLocal loads MultiplayerSelect and WVT loads
// ZTScene1. Nil gives an empty name.
TEST_F(FrontendFixture, SceneTagsNameTheirScenes) {
    const std::pair<S, const char*> names[] = {
        {S::Nil, ""},
        {S::MainMenu, "MainMenu"},
        {S::FreeRun, "FreeRun"},
        {S::FreeRun2, "FreeRun2"},
        {S::MultiplayerLocal, "MultiplayerSelect"},
        {S::SinglePlayer, "SingleplayerSelect"},
        {S::WVT, "ZTScene1"},
        {S::Store, "StoreScene"},
    };
    for (auto [tag, name] : names) EXPECT_EQ(UIMenuDirector::GetSceneNameByTag(tag), name);
}

TEST_F(FrontendFixture, ToFreeRunRaisesTheModeBeforeTheSceneLoads) {
    WriteScene("FreeRun");
    CreateDirector();
    std::vector<std::string> order;
    // The handler notes which scene is current at the moment of the event. The entry "mode 1 in
    // Test" thus proves that listeners hear the mode while the old scene still stands.
    auto sub = UIMenuDirector::OnModSelect.Subscribe([&](M m) {
        order.push_back("mode " + std::to_string(static_cast<int>(m)) + " in " + world.sceneName());
    });
    director->ToScene(S::FreeRun);
    Step();
    UIMenuDirector::OnModSelect.Unsubscribe(sub);
    EXPECT_EQ(order, (std::vector<std::string>{"mode 1 in Test"}));
    EXPECT_EQ(world.sceneName(), "FreeRun");
}

TEST_F(FrontendFixture, ToTheRoundShowsTheLoadingRootAndLoadsHalfASecondLater) {
    WriteScene("ZTScene1");
    cb::GameObject* loading = cb::GameObject::Create("Loading");
    cb::GameObject* root = cb::GameObject::Create("UIRoot");
    loading->SetActive(false);
    CreateDirector();
    // The two fields differ by one letter and do opposite things: mUIRootLoading is switched on
    // and lUIRootLoading is switched off.
    director->mUIRootLoading = loading;
    director->lUIRootLoading = root;
    director->ToScene(S::WVT);
    EXPECT_EQ(director->curSceneTag, S::WVT);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(root->activeSelf());
    // The tag and the roots change within the call, but the scene waits: still Test at 0.4 s,
    // loaded by 0.6 s.
    StepSeconds(0.4f);
    EXPECT_EQ(world.sceneName(), "Test");
    StepSeconds(0.2f);
    EXPECT_EQ(world.sceneName(), "ZTScene1");
}

// A mode button sets the scene tag and raises the event but starts no load.
TEST_F(FrontendFixture, ModeButtonsChooseScenesAndAlwaysRaiseTheirEvent) {
    CreateDirector();
    CreateFront();
    std::vector<M> raised;
    auto sub = UIMenuDirector::OnModSelect.Subscribe([&](M m) { raised.push_back(m); });
    front->ModBtnPressed(M::SceneModTag_3);
    EXPECT_EQ(director->curSceneTag, S::SinglePlayer);
    front->ModBtnPressed(M::SceneModTag_6);
    EXPECT_EQ(director->curSceneTag, S::WVT);
    front->ModBtnPressed(M::SceneModTag_4);
    EXPECT_EQ(director->curSceneTag, S::MultiplayerLocal);
    UIMenuDirector::OnModSelect.Unsubscribe(sub);
    EXPECT_EQ(raised, (std::vector<M>{M::SceneModTag_3, M::SceneModTag_6, M::SceneModTag_4}));
    // 40 frames of 0.02 s are 0.8 s, longer than the half second ToScene waits, so a delayed load
    // would have shown itself.
    Step(40);
    EXPECT_EQ(world.sceneName(), "Test") << "no scene loads before play";
}

TEST_F(FrontendFixture, AnEmptyChatLineShowsTheLinesAndChangesTheButtonButRaisesNothing) {
    Panel("Panel(ChatText)");
    cb::GameObject* button = cb::GameObject::Create("Image Button(PushChatText)");
    auto* image = button->AddComponent<cb::UIImageButton>();
    cb::GameObject* face = Child(button, "Face");
    auto* sprite = face->AddComponent<cb::UISprite>();
    CreateDirector();
    // The lines start hidden, so the change made by the empty message can be seen. The button
    // keeps its picture in two places, its own normalSprite and the sprite of its child, and both
    // must change.
    director->isShowChatText = false;
    std::vector<std::string> sent;
    auto sub = UIMenuDirector::OnSendMsg.Subscribe([&](std::string s) { sent.push_back(s); });
    director->GenSendMsgEvent("");
    EXPECT_TRUE(director->isShowChatText);
    EXPECT_EQ(image->normalSprite, "PopChatText");
    EXPECT_EQ(sprite->spriteName(), "PopChatText");
    EXPECT_TRUE(sent.empty());
    director->GenSendMsgEvent("hello");
    UIMenuDirector::OnSendMsg.Unsubscribe(sub);
    EXPECT_EQ(sent, std::vector<std::string>{"hello"});
}

// Code 1 is a loss and code 2 a death, while 3 has no panel. The death panel is closed by its own
// event before the loss is shown, and the quit button clears what is left.
TEST_F(FrontendFixture, ResultCodesShowTheirPanelsAndOthersShowNothing) {
    cb::GameObject* win = Panel("Panel(YouWin)");
    cb::GameObject* lose = Panel("Panel(YouLose)");
    cb::GameObject* die = Panel("Panel(YouDie)");
    CreateDirector();
    CreateFront();
    EXPECT_EQ(ZTRoundPanels::mInstance, front);
    front->ZTGameOverEvent(3);
    EXPECT_FALSE(Visible(win) || Visible(lose) || Visible(die));
    front->ZTGameOverEvent(2);
    EXPECT_TRUE(Visible(die));
    front->ZTDiePanelPushEvent();
    EXPECT_FALSE(Visible(die));
    front->ZTGameOverEvent(1);
    EXPECT_TRUE(Visible(lose));
    front->QuitBtnPressed();
    EXPECT_FALSE(Visible(win) || Visible(lose) || Visible(die));
}

TEST_F(FrontendFixture, ButtonsMovePanelsAndRaiseTheirEventsInOrder) {
    cb::GameObject* pause = Panel("Panel(Pause)");
    Panel("Panel(Chat)");
    CreateDirector();
    CreateFront();
    std::vector<std::string> log;
    // The handlers record whether the pause panel is up when the event arrives. Pause shows the
    // panel first and resume hides it first, so listeners find the panels already in their new
    // state.
    auto a = UIMenuDirector::OnGamePaused.Subscribe(
        [&] { log.push_back(Visible(pause) ? "pause shown" : "pause hidden"); });
    auto b = UIMenuDirector::OnGameResume.Subscribe(
        [&] { log.push_back(Visible(pause) ? "resume shown" : "resume hidden"); });
    auto c = UIMenuDirector::OnZTRestart.Subscribe([&] { log.push_back("restart"); });
    auto d = UIMenuDirector::OnRespawn.Subscribe([&] { log.push_back("respawn"); });
    front->PauseBtnPressed();
    front->ResumeBtnPressed();
    front->ZTRestartBtnPressed();
    front->RespawnBtnPressed();
    // The events are static and the handlers refer to locals of this test, so the four
    // subscriptions end here.
    UIMenuDirector::OnGamePaused.Unsubscribe(a);
    UIMenuDirector::OnGameResume.Unsubscribe(b);
    UIMenuDirector::OnZTRestart.Unsubscribe(c);
    UIMenuDirector::OnRespawn.Unsubscribe(d);
    EXPECT_EQ(log, (std::vector<std::string>{"pause shown", "resume hidden", "restart", "respawn"}));

    // One button toggles the chat: the first press opens it, the second closes it.
    front->ChatBtnPressed();
    EXPECT_TRUE(director->isChat);
    front->ChatBtnPressed();
    EXPECT_FALSE(director->isChat);
    front->JumpBtnPressed();
    EXPECT_EQ(cb::Prefs::GetInt("OnJump"), 1);
}

// One call moves two menus: the top one by 200 upwards and the left one by 400 to the left. The
// button for the way back is hidden from creation on and appears between 0.2 and 0.5 s after the
// start.
TEST_F(FrontendFixture, SlidesMoveTheMenusAndBringTheirButtonsBack) {
    cb::GameObject* top = Panel("Panel(Top)");
    cb::GameObject* left = Panel("Panel(LeftMenu)");
    cb::GameObject* topDown = cb::GameObject::Create("Image Button(TopDown)");
    CreateDirector();
    EXPECT_FALSE(topDown->activeSelf());
    director->TopUpEvent();
    StepSeconds(0.2f);
    EXPECT_FALSE(topDown->activeSelf());
    StepSeconds(0.3f);
    EXPECT_TRUE(topDown->activeSelf());
    EXPECT_NEAR(top->transform->localPosition().y, 200.0f, 0.5f);
    EXPECT_NEAR(left->transform->localPosition().x, -400.0f, 0.5f);
    // The button disappears at once, before the slide back has run, and the top menu returns to 0.
    director->TopDownEvent();
    EXPECT_FALSE(topDown->activeSelf());
    StepSeconds(0.5f);
    EXPECT_NEAR(top->transform->localPosition().y, 0.0f, 0.5f);
}

}  // namespace
