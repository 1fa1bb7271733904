// UIMenuDirector: the panels of a scene shown and hidden by tag, scene loads by tag, and the game-wide
// events.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "progress/UserDataKit.h"
#include "round/ZTRoundFrontEnd.h"

namespace cb {
class UILabel;
class UISprite;
}  // namespace cb

// There is no stack in the last-in, first-out sense: `PopPanel` shows one panel and `PushPanel`
// hides it. A hidden panel keeps its own node active (its components and tweens keep running) with
// everything below it inactive. No panel pauses the game by itself; the subscribers of the pause
// and resume events do. The events are static and outlive scenes; subscribers unsubscribe when
// disabled.
class UIMenuDirector : public cb::Behaviour {
  public:
    enum class SceneTag : int {
        Nil = 0,
        MainMenu = 1,
        FreeRun = 2,
        FreeRun2 = 3,
        MultiplayerLocal = 4,
        SinglePlayer = 5,
        WVT = 6,
        Store = 7,
    };
    enum class SceneModTag : int {
        Nil = 0,
        SceneModTag_1 = 1,
        SceneModTag_2 = 2,
        SceneModTag_3 = 3,
        SceneModTag_4 = 4,
        SceneModTag_5 = 5,
        SceneModTag_6 = 6,
    };
    enum class PanelTag : int {
        Nil = 0,
        PausePanel = 1,
        GameOverPanel = 2,
        ToolBarPanel = 3,
        CtrlPanel = 4,
        VerifyPanel = 5,
        TipsPanel = 6,
        WeaponsPanel = 8,
        AddBulletTipsPanel = 9,
        UIRootLoading = 10,
        LUIRootLoading = 11,
        YouWinPanel = 13,
        YouLosePanel = 14,
        YouDiePanel = 15,
        LobbyPanel = 16,
        ChatPanel = 17,
        LeftPanel = 18,
        RightPanel = 19,
        TopPanel = 20,
        ChatBar = 21,
        LostConnection = 22,
        ChatTextPanel = 23,
    };

    using GamePauseEventHandler = std::function<void()>;
    using GameRestartEventHandler = std::function<void()>;
    using GameMenuEventHandler = std::function<void()>;
    using GameOverEventHandler = std::function<void()>;
    using GameResumeEventHandler = std::function<void()>;
    using GamePlayEventHandler = std::function<void()>;
    using GameModSelectEventHandler = std::function<void(SceneModTag)>;
    using PropEventHandler = std::function<void(std::string)>;
    using FacebookEventHandler = std::function<void()>;
    using TwitterEventHandler = std::function<void()>;
    using FireEventHandler = std::function<void()>;
    using AimEventHandler = std::function<void()>;
    using JumpEventHandler = std::function<void()>;
    using RightTapEventHandler = std::function<void()>;
    using UpgradeEventHandler = std::function<void(UserDataKit::Weapon_Type)>;
    using CancelBtnEventHandler = std::function<void()>;
    using VerifyOKEventHandler = std::function<void()>;
    using TipsOKEventHandler = std::function<void()>;
    using AddBulletEventHandler = std::function<void()>;
    using RespawnEventHandler = std::function<void()>;
    using ZTRestartEventHandler = std::function<void()>;
    using SendMsgEventHandler = std::function<void(std::string)>;
    using ZTStartEventHandler = std::function<void()>;

    // The round's events are the very objects the round subscribes to.
    static inline cb::Event<>& OnGamePaused = ZTRoundEvents::OnGamePaused;
    static inline cb::Event<>& OnGameRestart = ZTRoundEvents::OnGameRestart;
    static inline cb::Event<> OnGameMenu;
    static inline cb::Event<>& OnGameOver = ZTRoundEvents::OnGameOver;
    static inline cb::Event<>& OnGameResume = ZTRoundEvents::OnGameResume;
    static inline cb::Event<>& OnGamePlay = ZTRoundEvents::OnGamePlay;
    static inline cb::Event<SceneModTag> OnModSelect;
    static inline cb::Event<std::string> OnProp;
    static inline cb::Event<> OnFacebook;
    static inline cb::Event<> OnTwitter;
    static inline cb::Event<> OnFire;
    static inline cb::Event<> OnAim;
    static inline cb::Event<> OnJump;
    static inline cb::Event<> OnRightTap;
    static inline cb::Event<UserDataKit::Weapon_Type> OnUpgrade;
    static inline cb::Event<> OnCancel;
    static inline cb::Event<> OnVerifyOK;
    static inline cb::Event<> OnTipsOK;
    static inline cb::Event<> OnAddBullet;
    static inline cb::Event<>& OnRespawn = ZTRoundEvents::OnRespawn;
    static inline cb::Event<>& OnZTRestart = ZTRoundEvents::OnZTRestart;
    static inline cb::Event<std::string>& OnSendMsg = ZTRoundEvents::OnSendMsg;
    static inline cb::Event<>& OnZTStart = ZTRoundEvents::OnZTStart;

    static UIMenuDirector* mInstance;

    // Scene-set roots: the loading screen and the interface root put away while it shows.
    cb::Ref<cb::GameObject> mUIRootLoading;
    cb::Ref<cb::GameObject> lUIRootLoading;
    int preCoins = 0;
    int curCoins = 0;
    UserDataKit::Weapon_Type wTag = UserDataKit::Weapon_Type::Nil;
    bool isShowChatText = true;
    bool isChat = false;
    SceneTag curSceneTag = SceneTag::SinglePlayer;

    // Panels and widgets found by name when created; an empty one is skipped by every operation.
    cb::Ref<cb::GameObject> pausePanel, gameOverPanel, toolBarPanel, ctrlPanel, verifyPanel, tipsPanel,
        weaponsPanel, addBulletTipsPanel, youWinPanel, youLosePanel, youDiePanel, lobbyPanel, chatPanel,
        leftPanel, rightPanel, topPanel, chatBar, lostConnectionPanel, chatTextPanel;
    cb::Ref<cb::GameObject> backSprite, switchBtn, bottomUpBtn, topDownBtn, pushChatTextBtn, chatText;
    cb::Ref<cb::UILabel> addBulletTipsLabel, verifyLabel;

    ~UIMenuDirector() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void PushPanel(PanelTag pTag);
    void PopPanel(PanelTag pTag);
    static std::string GetSceneNameByTag(SceneTag sTag);
    void ToScene(SceneTag sTag);
    void ToSelectedModPic(SceneModTag sTag);
    void StartSingleScene();
    void BottomUpEvent();
    void BottomDownEvent();
    void TopUpEvent();
    void TopDownEvent();
    void PushChatTextEvent(bool bTemp);
    void UpChatTextPosition();
    void ResetChatTextPosition();
    void GetWeaponType(UserDataKit::Weapon_Type mtag) { wTag = mtag; }
    void PushAddBulletTipsPanel(float seconds);

    void GenGamePauseEvent();
    void GenGameResartEvent();
    void GenGameMenuEvent();
    void GenGameOverEvent();
    void GenGameResumeEvent();
    void GenGamePlayEvent();
    void GenGameModSelectEvent(SceneModTag sTag);
    void GenPropEvent(const std::string& str);
    void GenFacebookEvent();
    void GenTwitterEvent();
    void GenFireEvent();
    void GenAimEvent();
    void GenJumpEvent();
    void GenRightTapEvent();
    void GenUpgradeEvent(UserDataKit::Weapon_Type mtag);
    void GenCancelEvent();
    void GenVerifyOKEvent();
    void GenTipsOKEvent();
    void GenAddBulletEvent();
    void GenRespawnEvent();
    void GenZTRestartEvent();
    void GenSendMsgEvent(const std::string& str);
    void GenZTStartEvent();

    // Hide: everything below the panel inactive, the panel's own node active. Show: all active.
    static void HidePanel(cb::GameObject* panel);
    static void ShowPanel(cb::GameObject* panel);

    static void Register();

  private:
    cb::Task HideAddBulletTipsAfter(float seconds);
    cb::Task LoadAfterLoadingScreen();
    cb::Task ActivateAfter(cb::Ref<cb::GameObject> object, float seconds);
    void ShowTip(const std::string& text);
    void ShowVerifyPanel();
};
