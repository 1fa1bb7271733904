// The panel director: panel lookup, show and hide by tag, scene loads, slides, the per-frame watches and
// events.
#include "frontend/UIMenuDirector.h"

#include "frontend/UIStoreUpgradePrice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITweener.h"
#include "session/ZTMultiplayerManager.h"

// Finds the interface panels by name, then shows and hides them by tag and starts scene loads.
// Throughout, PushPanel hides and PopPanel shows. Awake must run first, since it fills the panel
// pointers; missing ones stay null and are skipped. Update watches coins, a stored flag and the
// network session, and raises tips or panels from them. Scene choices pass through curSceneTag,
// which the delayed load reads when its wait ends.
UIMenuDirector* UIMenuDirector::mInstance = nullptr;

namespace {

constexpr const char* kCionNotEnough = "CionNotEnough";

cb::GameObject* Lookup(const char* name) {
    return cb::GameObject::Find(name);
}

// Works through all descendants, children before their parent, but leaves the starting node itself
// untouched.
void SetSubtreeActive(cb::Transform* node, bool active) {
    for (cb::Transform* child : node->children()) {
        SetSubtreeActive(child, active);
        child->gameObject->SetActive(active);
    }
}

void SetActive(cb::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

UIMenuDirector::~UIMenuDirector() {
    // Leaves the pointer alone if another director has since claimed it in Awake.
    if (mInstance == this) mInstance = nullptr;
}

// Switches off everything below the panel but keeps the panel object itself active. An active root
// therefore does not mean that the panel is visible.
void UIMenuDirector::HidePanel(cb::GameObject* panel) {
    if (!panel) return;
    SetSubtreeActive(panel->transform, false);
    panel->SetActive(true);
}

// Turns on every descendant, including ones that other code had switched off one by one. Anything
// meant to stay hidden must be hidden again afterwards.
void UIMenuDirector::ShowPanel(cb::GameObject* panel) {
    if (!panel) return;
    panel->SetActive(true);
    SetSubtreeActive(panel->transform, true);
}

void UIMenuDirector::Awake() {
    mInstance = this;
    // These strings must match the object names in the scene. The two loading roots are not looked
    // up here.
    pausePanel = Lookup("Panel(Pause)");
    gameOverPanel = Lookup("Panel(GameOver)");
    toolBarPanel = Lookup("Panel(ToolBar)");
    ctrlPanel = Lookup("Panel(Control)");
    verifyPanel = Lookup("Panel(Verify)");
    tipsPanel = Lookup("Panel(Tips)");
    weaponsPanel = Lookup("Panel(Weapons)");
    addBulletTipsPanel = Lookup("Panel(AddBulletTips)");
    youWinPanel = Lookup("Panel(YouWin)");
    youLosePanel = Lookup("Panel(YouLose)");
    youDiePanel = Lookup("Panel(YouDie)");
    lobbyPanel = Lookup("Panel(Lobby)");
    chatPanel = Lookup("Panel(Chat)");
    leftPanel = Lookup("Panel(LeftMenu)");
    rightPanel = Lookup("Panel(RightMenu)");
    topPanel = Lookup("Panel(Top)");
    chatBar = Lookup("Panel(ChatBar)");
    lostConnectionPanel = Lookup("Panel(LostConnection)");
    chatTextPanel = Lookup("Panel(ChatText)");
    backSprite = Lookup("Sprite(Background)");
    switchBtn = Lookup("Image Button(AddBullet)");
    bottomUpBtn = Lookup("Image Button(BottomUp)");
    topDownBtn = Lookup("Image Button(TopDown)");
    pushChatTextBtn = Lookup("Image Button(PushChatText)");
    chatText = Lookup("ChatText");
    if (cb::GameObject* o = Lookup("Label(AddBulletTips)"))
        addBulletTipsLabel = o->GetComponent<cb::UILabel>();
    if (cb::GameObject* o = Lookup("Label(Verify)")) verifyLabel = o->GetComponent<cb::UILabel>();

    if (pausePanel) cb::TweenAlpha::Begin(pausePanel, 0.05f, 0.0f);
    // Only these panels start hidden. The others, such as the tool bar, controls, weapons and
    // lobby, keep the state the scene gave them.
    for (cb::GameObject* panel : {pausePanel.get(), gameOverPanel.get(), chatPanel.get(), verifyPanel.get(),
                                  tipsPanel.get(), addBulletTipsPanel.get(), youWinPanel.get(),
                                  youLosePanel.get(), youDiePanel.get(), lostConnectionPanel.get()})
        HidePanel(panel);
    SetActive(topDownBtn, false);
    curSceneTag = SceneTag::SinglePlayer;
}

void UIMenuDirector::Start() {
    isChat = false;
    // Both start equal, so the first Update does not take the whole balance for a change.
    preCoins = curCoins = UserDataKit::GetCoins();
}

// Shows the tip for one second and hides switchBtn meanwhile; HideAddBulletTipsAfter reverses
// both.
void UIMenuDirector::ShowTip(const std::string& text) {
    PopPanel(PanelTag::AddBulletTipsPanel);
    if (addBulletTipsLabel) addBulletTipsLabel->SetText(text);
    PushAddBulletTipsPanel(1.0f);
    SetActive(switchBtn, false);
}

void UIMenuDirector::Update() {
    curCoins = UserDataKit::GetCoins();
    // Only spending gives a tip: going from 500 to 380 coins shows " - 120". A gain is taken over
    // silently at the end of Update.
    if (preCoins - curCoins > 0 && addBulletTipsLabel) {
        ShowTip(" - " + std::to_string(preCoins - curCoins));
        preCoins = curCoins;
    }
    if (cb::Prefs::GetInt(kCionNotEnough, 0) == 1) {
        // The stored value works as a one-shot signal. Resetting it here keeps the tip from
        // starting again every frame.
        cb::Prefs::SetInt(kCionNotEnough, 0);
        // If coins also dropped in this frame, this text replaces the amount, since both use the
        // same label.
        ShowTip("  Lack");
    }
    // Applied every frame while a session manager exists. Connected keeps the notice hidden;
    // disconnected keeps it shown and the pause panel hidden, so a pause panel opened meanwhile
    // disappears at the next Update.
    if (ZTMultiplayerManager* session = ZTMultiplayerManager::mInstance) {
        if (session->isRelayConnected) {
            PushPanel(PanelTag::LostConnection);
        } else {
            PopPanel(PanelTag::LostConnection);
            PushPanel(PanelTag::PausePanel);
        }
    }
    // Runs even when no label was there to show a tip, so an old difference is not reported later.
    preCoins = curCoins;
}

void UIMenuDirector::PushAddBulletTipsPanel(float seconds) {
    StartCoroutine(HideAddBulletTipsAfter(seconds));
}

cb::Task UIMenuDirector::HideAddBulletTipsAfter(float seconds) {
    co_await cb::Seconds(seconds);
    PushPanel(PanelTag::AddBulletTipsPanel);
    SetActive(switchBtn, true);
}

// Hides the panel for the tag, despite the name; PopPanel is its opposite. A new tag needs a case
// in both.
void UIMenuDirector::PushPanel(PanelTag pTag) {
    switch (pTag) {
        case PanelTag::PausePanel:
            HidePanel(pausePanel);
            break;
        case PanelTag::GameOverPanel:
            HidePanel(gameOverPanel);
            break;
        case PanelTag::ToolBarPanel:
            HidePanel(toolBarPanel);
            break;
        case PanelTag::CtrlPanel:
            HidePanel(ctrlPanel);
            break;
        case PanelTag::VerifyPanel:
            HidePanel(verifyPanel);
            break;
        case PanelTag::TipsPanel:
            HidePanel(tipsPanel);
            break;
        case PanelTag::WeaponsPanel:
            HidePanel(weaponsPanel);
            break;
        case PanelTag::AddBulletTipsPanel:
            HidePanel(addBulletTipsPanel);
            break;
        case PanelTag::UIRootLoading:
            // The loading roots are switched as whole objects, unlike the panels, whose root stays
            // active.
            SetActive(mUIRootLoading, false);
            break;
        case PanelTag::LUIRootLoading:
            SetActive(lUIRootLoading, false);
            break;
        case PanelTag::YouWinPanel:
            HidePanel(youWinPanel);
            break;
        case PanelTag::YouLosePanel:
            HidePanel(youLosePanel);
            break;
        case PanelTag::YouDiePanel:
            HidePanel(youDiePanel);
            break;
        case PanelTag::LobbyPanel:
            HidePanel(lobbyPanel);
            break;
        case PanelTag::ChatPanel:
            HidePanel(chatPanel);
            // isChat follows the chat panel here and in PopPanel, so hiding that panel by another
            // route would leave it out of date.
            isChat = false;
            break;
        case PanelTag::LostConnection:
            HidePanel(lostConnectionPanel);
            break;
        case PanelTag::ChatTextPanel:
            HidePanel(chatTextPanel);
            break;
        default:
            break;  // the side menus and the chat bar move by slides instead
    }
}

// Shows the panel for the tag. The result panels also clear away those they would otherwise share
// the screen with.
void UIMenuDirector::PopPanel(PanelTag pTag) {
    switch (pTag) {
        case PanelTag::PausePanel:
            ShowPanel(pausePanel);
            break;
        case PanelTag::GameOverPanel:
            ShowPanel(gameOverPanel);
            break;
        case PanelTag::ToolBarPanel:
            ShowPanel(toolBarPanel);
            break;
        case PanelTag::CtrlPanel:
            ShowPanel(ctrlPanel);
            break;
        case PanelTag::VerifyPanel:
            ShowVerifyPanel();
            break;
        case PanelTag::TipsPanel:
            cb::Log::Info("tipsPanel != null");
            ShowPanel(tipsPanel);
            break;
        case PanelTag::WeaponsPanel:
            ShowPanel(weaponsPanel);
            break;
        case PanelTag::AddBulletTipsPanel:
            ShowPanel(addBulletTipsPanel);
            break;
        case PanelTag::UIRootLoading:
            SetActive(mUIRootLoading, true);
            break;
        case PanelTag::LUIRootLoading:
            SetActive(lUIRootLoading, true);
            break;
        case PanelTag::YouWinPanel:
        case PanelTag::YouLosePanel:
            // Winning and losing share this branch, and both replace the death and pause panels.
            ShowPanel(pTag == PanelTag::YouWinPanel ? youWinPanel : youLosePanel);
            HidePanel(youDiePanel);
            HidePanel(pausePanel);
            break;
        case PanelTag::YouDiePanel:
            ShowPanel(youDiePanel);
            HidePanel(pausePanel);
            break;
        case PanelTag::LobbyPanel:
            ShowPanel(lobbyPanel);
            break;
        case PanelTag::ChatPanel:
            ShowPanel(chatPanel);
            isChat = true;
            break;
        case PanelTag::LostConnection:
            ShowPanel(lostConnectionPanel);
            break;
        case PanelTag::ChatTextPanel:
            ShowPanel(chatTextPanel);
            break;
        default:
            break;
    }
}

// The confirmation names the cost of the pending weapon's next level; at any other level the label
// keeps what it showed.
void UIMenuDirector::ShowVerifyPanel() {
    cb::Log::Info("verifyPanel != null");
    ShowPanel(verifyPanel);
    const std::string text = UIStoreUpgradePrice::VerifyText(wTag, UserDataKit::GetWeaponLevel(wTag));
    if (verifyLabel && !text.empty()) verifyLabel->SetText(text);
}

// Scene names do not always follow the tags: WVT loads "ZTScene1" and MultiplayerLocal loads
// "MultiplayerSelect". An empty result means there is no scene, and both loaders check for it.
std::string UIMenuDirector::GetSceneNameByTag(SceneTag sTag) {
    switch (sTag) {
        case SceneTag::MainMenu:
            return "MainMenu";
        case SceneTag::FreeRun:
            return "FreeRun";
        case SceneTag::FreeRun2:
            return "FreeRun2";
        case SceneTag::MultiplayerLocal:
            return "MultiplayerSelect";
        case SceneTag::SinglePlayer:
            return "SingleplayerSelect";
        case SceneTag::WVT:
            return "ZTScene1";
        case SceneTag::Store:
            return "StoreScene";
        default:
            return "";
    }
}

void UIMenuDirector::ToScene(SceneTag sTag) {
    // The two free-run scenes announce their mode before loading starts.
    if (sTag == SceneTag::FreeRun) GenGameModSelectEvent(SceneModTag::SceneModTag_1);
    if (sTag == SceneTag::FreeRun2) GenGameModSelectEvent(SceneModTag::SceneModTag_2);
    if (sTag == SceneTag::WVT) {
        // Must be set before StartSingleScene, whose coroutine takes the scene from curSceneTag.
        // This is the only tag here that goes through the loading screen; the rest load directly.
        curSceneTag = SceneTag::WVT;
        StartSingleScene();
        return;
    }
    const std::string name = GetSceneNameByTag(sTag);
    // Recorded even if the tag has no scene name and nothing is loaded.
    curSceneTag = sTag;
    if (name.empty()) return;
    cb::Log::Info("Load scene " + name);
    cb::SceneManager::LoadScene(name);
}

// Modes 1 and 2 start loading at once. Modes 4, 5 and 6 only record the choice in curSceneTag,
// where a later StartSingleScene finds it. Other values keep the previous choice.
void UIMenuDirector::ToSelectedModPic(SceneModTag sTag) {
    switch (sTag) {
        case SceneModTag::SceneModTag_1:
            curSceneTag = SceneTag::FreeRun;
            StartSingleScene();
            break;
        case SceneModTag::SceneModTag_2:
            curSceneTag = SceneTag::FreeRun2;
            StartSingleScene();
            break;
        case SceneModTag::SceneModTag_4:
            curSceneTag = SceneTag::MultiplayerLocal;
            break;
        case SceneModTag::SceneModTag_5:
            curSceneTag = SceneTag::SinglePlayer;
            break;
        case SceneModTag::SceneModTag_6:
            curSceneTag = SceneTag::WVT;
            break;
        default:
            break;
    }
}

void UIMenuDirector::StartSingleScene() {
    StartCoroutine(LoadAfterLoadingScreen());
}

// Swaps one loading root for the other, then gives it half a second on screen before the load.
cb::Task UIMenuDirector::LoadAfterLoadingScreen() {
    PushPanel(PanelTag::LUIRootLoading);
    PopPanel(PanelTag::UIRootLoading);
    co_await cb::Seconds(0.5f);
    // Looked up after the wait, so a change of curSceneTag during that half second decides which
    // scene loads.
    const std::string name = GetSceneNameByTag(curSceneTag);
    if (!name.empty()) cb::SceneManager::LoadScene(name);
}

// The object is taken by value because the coroutine outlives the call; a reference parameter
// could dangle after the wait.
cb::Task UIMenuDirector::ActivateAfter(cb::Ref<cb::GameObject> object, float seconds) {
    co_await cb::Seconds(seconds);
    SetActive(object, true);
}

// Brings the chat bar to its origin and hides the button that opened it at once, so it cannot be
// pressed during the slide.
void UIMenuDirector::BottomUpEvent() {
    if (chatBar) cb::TweenPosition::Begin(chatBar, 0.2f, {0, 0, 0}, cb::UITweenMethod::EaseOut);
    SetActive(bottomUpBtn, false);
}

void UIMenuDirector::BottomDownEvent() {
    if (chatBar) cb::TweenPosition::Begin(chatBar, 0.2f, {0, -240, 0}, cb::UITweenMethod::EaseOut);
    // Matches the 0.2 second slide, so the button returns when the bar is down.
    StartCoroutine(ActivateAfter(bottomUpBtn, 0.2f));
}

// Slides the three menus off their own edges: the top one up by 200, the side ones outwards by
// 400.
void UIMenuDirector::TopUpEvent() {
    if (topPanel) cb::TweenPosition::Begin(topPanel, 0.4f, {0, 200, 0}, cb::UITweenMethod::EaseOut);
    if (leftPanel) cb::TweenPosition::Begin(leftPanel, 0.4f, {-400, 0, 0}, cb::UITweenMethod::EaseOut);
    if (rightPanel) cb::TweenPosition::Begin(rightPanel, 0.4f, {400, 0, 0}, cb::UITweenMethod::EaseOut);
    // The button appears at 0.3 seconds, slightly before the 0.4 second slides end.
    StartCoroutine(ActivateAfter(topDownBtn, 0.3f));
}

void UIMenuDirector::TopDownEvent() {
    // The origin is the open position for all three menus, undoing the different offsets of
    // TopUpEvent.
    for (cb::GameObject* panel : {topPanel.get(), leftPanel.get(), rightPanel.get()})
        if (panel) cb::TweenPosition::Begin(panel, 0.4f, {0, 0, 0}, cb::UITweenMethod::EaseOut);
    SetActive(topDownBtn, false);
}

// True fades the chat text out and false fades it in. Only the alpha changes; PushPanel and
// PopPanel with ChatTextPanel switch the objects instead.
void UIMenuDirector::PushChatTextEvent(bool bTemp) {
    if (chatTextPanel) cb::TweenAlpha::Begin(chatTextPanel, 0.05f, bTemp ? 0.0f : 1.0f);
}

// Called when the chat field is selected. It sets a fixed world height and keeps x and z, so
// repeated calls do not add up.
void UIMenuDirector::UpChatTextPosition() {
    cb::Log::Info("UpChatTextPosition");
    if (!chatText) return;
    cb::Vector3 p = chatText->transform->position();
    chatText->transform->SetPosition({p.x, 0.1f, p.z});
}

// Counterpart of UpChatTextPosition, called by the submit handler even for an empty line. The
// height is a fixed value, not the one from before the raise, so a layout change must be repeated
// here.
void UIMenuDirector::ResetChatTextPosition() {
    cb::Log::Info("ResetChatTextPosition");
    if (!chatText) return;
    cb::Vector3 p = chatText->transform->position();
    chatText->transform->SetPosition({p.x, -0.55f, p.z});
}
