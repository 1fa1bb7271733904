// The director's raising operations of the game-wide events.
#include "frontend/UIMenuDirector.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITweener.h"

// Raises the menu's game-wide events, so that buttons and screens can signal a change without
// knowing who listens. UIMenuDirectorExt moves its panels first and then calls in here, while
// listeners such as UIStoreFrontSprite subscribe to the event objects directly. An operation is a
// bare raise, except that pause, resume and chat messages also change what is on screen
// beforehand, and respawn writes to the log.
void UIMenuDirector::GenGamePauseEvent() {
    if (pausePanel) cb::TweenAlpha::Begin(pausePanel, 0.5f, 1.0f);
    OnGamePaused.Raise();
}
void UIMenuDirector::GenGameResartEvent() {
    OnGameRestart.Raise();
}
void UIMenuDirector::GenGameMenuEvent() {
    OnGameMenu.Raise();
}
void UIMenuDirector::GenGameOverEvent() {
    OnGameOver.Raise();
}
void UIMenuDirector::GenGameResumeEvent() {
    // Fades out the panel that GenGamePauseEvent faded in, over the same half second.
    if (pausePanel) cb::TweenAlpha::Begin(pausePanel, 0.5f, 0.0f);
    OnGameResume.Raise();
}
void UIMenuDirector::GenGamePlayEvent() {
    OnGamePlay.Raise();
}
void UIMenuDirector::GenGameModSelectEvent(SceneModTag sTag) {
    OnModSelect.Raise(sTag);
}
void UIMenuDirector::GenPropEvent(const std::string& str) {
    OnProp.Raise(str);
}
void UIMenuDirector::GenFacebookEvent() {
    OnFacebook.Raise();
}
void UIMenuDirector::GenTwitterEvent() {
    OnTwitter.Raise();
}
void UIMenuDirector::GenFireEvent() {
    OnFire.Raise();
}
void UIMenuDirector::GenAimEvent() {
    OnAim.Raise();
}
void UIMenuDirector::GenJumpEvent() {
    OnJump.Raise();
}
void UIMenuDirector::GenRightTapEvent() {
    OnRightTap.Raise();
}
void UIMenuDirector::GenUpgradeEvent(UserDataKit::Weapon_Type mtag) {
    OnUpgrade.Raise(mtag);
}
void UIMenuDirector::GenCancelEvent() {
    OnCancel.Raise();
}
void UIMenuDirector::GenVerifyOKEvent() {
    OnVerifyOK.Raise();
}
void UIMenuDirector::GenTipsOKEvent() {
    OnTipsOK.Raise();
}
void UIMenuDirector::GenAddBulletEvent() {
    OnAddBullet.Raise();
}

void UIMenuDirector::GenRespawnEvent() {
    cb::Log::Info("GenRespawnEvent");
    if (!OnRespawn.empty()) cb::Log::Info("GenRespawnEvent  aaa");
    OnRespawn.Raise();
}

void UIMenuDirector::GenZTRestartEvent() {
    OnZTRestart.Raise();
}
void UIMenuDirector::GenZTStartEvent() {
    OnZTStart.Raise();
}

// An empty message still opens the chat text and switches the button's look; just the event is
// held back.
void UIMenuDirector::GenSendMsgEvent(const std::string& str) {
    if (chatTextPanel) cb::TweenAlpha::Begin(chatTextPanel, 0.05f, 1.0f);
    isShowChatText = true;
    if (pushChatTextBtn) {
        if (auto* button = pushChatTextBtn->GetComponent<cb::UIImageButton>())
            button->normalSprite = "PopChatText";
        // Only the first child with a sprite is changed; the loop stops there, so sprites on later
        // children keep their look.
        for (cb::Transform* child : pushChatTextBtn->transform->children())
            if (auto* sprite = child->gameObject->GetComponent<cb::UISprite>()) {
                sprite->SetSpriteName("PopChatText");
                break;
            }
    }
    if (!OnSendMsg.empty() && !str.empty()) OnSendMsg.Raise(str);
}
