// UIMenuDirectorExt: the button front: short fixed panel moves on the live director, then one event.
#pragma once

#include <string>

#include "frontend/UIMenuDirector.h"
#include "platform/engine/Behaviour.h"
#include "round/ZTRoundFrontEnd.h"

// Every operation acts on `UIMenuDirector::mInstance` and does nothing without one. It is also the
// round's panel port (`ZTRoundPanels::mInstance`) for results, death and the chat lines.
class UIMenuDirectorExt : public cb::Behaviour, public ZTRoundPanels {
  public:
    using SceneTag = UIMenuDirector::SceneTag;
    using SceneModTag = UIMenuDirector::SceneModTag;
    using PanelTag = UIMenuDirector::PanelTag;

    static UIMenuDirectorExt* mInstance;

    ~UIMenuDirectorExt() override;
    void Awake() override;

    void PauseBtnPressed();
    void ResumeBtnPressed();
    void RestartBtnPressed();
    void PlayBtnPressed();
    void PlayBtnPressed(SceneTag sTag);
    void ModBtnPressed(SceneModTag mtag);
    void LeaderboardBtnPressed() {}
    void PropBtnPressed(const std::string& spriteName);
    void FacebookBtnPressed();
    void TwitterBtnPressed();
    void FireBtnPressed();
    void RightTapPressed();
    void JumpBtnPressed();
    void AimBtnPressed();
    void StoreBtnPressed();
    void MenuBtnPressed();
    void SinglePlayerBtnPressed(SceneTag mtag);
    void WVTBtnPressed(SceneTag mtag);
    void QuitBtnPressed();
    void RespawnBtnPressed();
    void ZTRestartBtnPressed();
    void ChatBtnPressed();
    void SendMsgBtnPressed() {}
    void BottomUpBtnPressed();
    void BottomDownBtnPressed();
    void TopUpBtnPressed();
    void TopDownBtnPressed();
    void PushChatTextBtnPressed();
    void GameOverEvent();
    void ZTGameOverEvent(int iTag) override;
    void ZTDiePanelPushEvent() override;
    void PushUIRootLoading(float seconds);
    void AddBulletBtnPressed();
    // The weapons panel: an upgrade asks for confirmation (or says the coins are short), then the
    // confirmation, its cancel and the tips' OK close their panel and raise their event.
    void UpgradeBtnPressed(UserDataKit::Weapon_Type mtag);
    void VerifyOKBtnPressed();
    void CancelBtnPressed();
    void TipsOKBtnPressed();

    void PushChatTextEvent(bool bTemp) override;
    void SetShowChatText(bool show) override;

    static void Register();

  private:
    void HideResultPanels(UIMenuDirector& d);
    cb::Task PushUIRootLoadingAfter(float seconds);
};
