// The button front: each operation a short fixed sequence of panel moves, then one event.
#include "frontend/UIMenuDirectorExt.h"

#include "frontend/UIButtonEventKit.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

// Turns button presses and round results into panel moves, scene changes and events on the current
// UIMenuDirector. A typical handler fetches the director, does nothing when there is none, moves
// panels or scenes, and raises its event last, once the panels have moved. PopPanel brings a panel
// up and PushPanel puts it away, which is easy to read the wrong way round. Jump and aim go
// through the preferences instead. Awake has to run before other code can reach this object
// through either mInstance pointer.
UIMenuDirectorExt* UIMenuDirectorExt::mInstance = nullptr;

namespace {
// Read afresh on each call and not cached, because the director may be absent; callers must test
// the result for null.
UIMenuDirector* Director() {
    return UIMenuDirector::mInstance;
}
}  // namespace

UIMenuDirectorExt::~UIMenuDirectorExt() {
    // Each pointer is cleared only while it still names this object, so destroying an old instance
    // does not wipe out a newer one that has run Awake.
    if (mInstance == this) mInstance = nullptr;
    if (ZTRoundPanels::mInstance == this) ZTRoundPanels::mInstance = nullptr;
}

void UIMenuDirectorExt::Awake() {
    mInstance = this;
    ZTRoundPanels::mInstance = this;
}

// Puts away all three result panels without asking which one is up, since the round may have ended
// in any of them. ZTGameOverEvent is what brings them up.
void UIMenuDirectorExt::HideResultPanels(UIMenuDirector& d) {
    d.PushPanel(PanelTag::YouDiePanel);
    d.PushPanel(PanelTag::YouLosePanel);
    d.PushPanel(PanelTag::YouWinPanel);
}

void UIMenuDirectorExt::PauseBtnPressed() {
    if (UIMenuDirector* d = Director()) {
        d->PopPanel(PanelTag::PausePanel);
        d->GenGamePauseEvent();
    }
}

void UIMenuDirectorExt::ResumeBtnPressed() {
    if (UIMenuDirector* d = Director()) {
        d->PushPanel(PanelTag::PausePanel);
        d->GenGameResumeEvent();
    }
}

void UIMenuDirectorExt::RestartBtnPressed() {
    if (UIMenuDirector* d = Director()) {
        d->PushPanel(PanelTag::PausePanel);
        d->PushPanel(PanelTag::GameOverPanel);
        d->GenGameResartEvent();
    }
}

// Goes to the scene already held in curSceneTag; the overload below takes the scene from the
// caller instead.
void UIMenuDirectorExt::PlayBtnPressed() {
    if (UIMenuDirector* d = Director()) {
        d->ToScene(d->curSceneTag);
        d->GenGamePlayEvent();
    }
}

void UIMenuDirectorExt::PlayBtnPressed(SceneTag sTag) {
    if (UIMenuDirector* d = Director()) {
        d->ToScene(sTag);
        d->GenGamePlayEvent();
    }
}

void UIMenuDirectorExt::ModBtnPressed(SceneModTag mtag) {
    if (UIMenuDirector* d = Director()) {
        d->ToSelectedModPic(mtag);
        d->GenGameModSelectEvent(mtag);
    }
}

void UIMenuDirectorExt::PropBtnPressed(const std::string& spriteName) {
    if (UIMenuDirector* d = Director()) d->GenPropEvent(spriteName);
}
void UIMenuDirectorExt::FacebookBtnPressed() {
    if (UIMenuDirector* d = Director()) d->GenFacebookEvent();
}
void UIMenuDirectorExt::TwitterBtnPressed() {
    if (UIMenuDirector* d = Director()) d->GenTwitterEvent();
}
void UIMenuDirectorExt::FireBtnPressed() {
    if (UIMenuDirector* d = Director()) d->GenFireEvent();
}
void UIMenuDirectorExt::RightTapPressed() {
    if (UIMenuDirector* d = Director()) d->GenRightTapEvent();
}
// Leaves a flag in the preferences rather than raising OnJump, so it works without a director.
// AimBtnPressed does the same with its own key.
void UIMenuDirectorExt::JumpBtnPressed() {
    cb::Prefs::SetInt("OnJump", 1);
}
void UIMenuDirectorExt::AimBtnPressed() {
    cb::Prefs::SetInt("OnAim", 1);
}
void UIMenuDirectorExt::StoreBtnPressed() {
    if (UIMenuDirector* d = Director()) d->ToScene(SceneTag::Store);
}

void UIMenuDirectorExt::MenuBtnPressed() {
    if (UIMenuDirector* d = Director()) {
        d->ToScene(SceneTag::MainMenu);
        d->GenGameMenuEvent();
    }
}

void UIMenuDirectorExt::SinglePlayerBtnPressed(SceneTag mtag) {
    if (UIMenuDirector* d = Director()) d->ToScene(mtag);
}
void UIMenuDirectorExt::WVTBtnPressed(SceneTag mtag) {
    if (UIMenuDirector* d = Director()) d->ToScene(mtag);
}

void UIMenuDirectorExt::QuitBtnPressed() {
    if (UIMenuDirector* d = Director()) {
        HideResultPanels(*d);
        d->GenZTRestartEvent();
    }
}

void UIMenuDirectorExt::RespawnBtnPressed() {
    if (UIMenuDirector* d = Director()) {
        HideResultPanels(*d);
        d->GenRespawnEvent();
    }
}

void UIMenuDirectorExt::ZTRestartBtnPressed() {
    if (UIMenuDirector* d = Director()) {
        HideResultPanels(*d);
        // Swaps the two loading panels: UIRootLoading comes up and LUIRootLoading goes away.
        // PushUIRootLoading makes the opposite swap after a delay.
        d->PopPanel(PanelTag::UIRootLoading);
        d->PushPanel(PanelTag::LUIRootLoading);
        d->GenZTRestartEvent();
    }
}

void UIMenuDirectorExt::ChatBtnPressed() {
    UIMenuDirector* d = Director();
    if (!d) return;
    // The banner advert is hidden while the chat is up.
    if (d->isChat) {
        // With isChat set the chat is already up, so this press closes it. The flag is only read
        // here, and the banner hooks are optional, hence the test before each call.
        d->PushPanel(PanelTag::ChatPanel);
        if (UIButtonEventKit::showBanner) UIButtonEventKit::showBanner();
    } else {
        d->PopPanel(PanelTag::ChatPanel);
        if (UIButtonEventKit::hideBanner) UIButtonEventKit::hideBanner();
    }
}

void UIMenuDirectorExt::BottomUpBtnPressed() {
    if (UIMenuDirector* d = Director()) d->BottomUpEvent();
}
void UIMenuDirectorExt::BottomDownBtnPressed() {
    if (UIMenuDirector* d = Director()) d->BottomDownEvent();
}
void UIMenuDirectorExt::TopUpBtnPressed() {
    if (UIMenuDirector* d = Director()) d->TopUpEvent();
}
void UIMenuDirectorExt::TopDownBtnPressed() {
    if (UIMenuDirector* d = Director()) d->TopDownEvent();
}
void UIMenuDirectorExt::PushChatTextBtnPressed() {
    if (UIMenuDirector* d = Director()) d->TopDownEvent();
}

void UIMenuDirectorExt::GameOverEvent() {
    if (UIMenuDirector* d = Director()) {
        d->PopPanel(PanelTag::GameOverPanel);
        d->PushPanel(PanelTag::CtrlPanel);
        d->GenGameOverEvent();
    }
}

// Tag 0 brings up the win panel, 1 the lose panel and 2 the die panel; another value changes
// nothing. No event is raised here.
void UIMenuDirectorExt::ZTGameOverEvent(int iTag) {
    UIMenuDirector* d = Director();
    if (!d) return;
    switch (iTag) {
        case 0:
            d->PopPanel(PanelTag::YouWinPanel);
            break;
        case 1:
            d->PopPanel(PanelTag::YouLosePanel);
            break;
        case 2:
            d->PopPanel(PanelTag::YouDiePanel);
            break;
        default:
            break;
    }
}

void UIMenuDirectorExt::ZTDiePanelPushEvent() {
    if (UIMenuDirector* d = Director()) d->PushPanel(PanelTag::YouDiePanel);
}

void UIMenuDirectorExt::PushUIRootLoading(float seconds) {
    StartCoroutine(PushUIRootLoadingAfter(seconds));
}

cb::Task UIMenuDirectorExt::PushUIRootLoadingAfter(float seconds) {
    co_await cb::Seconds(seconds);
    // The director is looked up after the wait, not before it, because it may have gone or been
    // replaced in the meantime.
    if (UIMenuDirector* d = Director()) {
        d->PushPanel(PanelTag::UIRootLoading);
        d->PopPanel(PanelTag::LUIRootLoading);
    }
}

void UIMenuDirectorExt::AddBulletBtnPressed() {
    cb::Log::Info("AddBulletBtnPressed");
    // Stored before the director is looked up, so the flag is set even when no event can be
    // raised.
    cb::Prefs::SetInt("AddBullet", 1);
    if (UIMenuDirector* d = Director()) d->GenAddBulletEvent();
}

void UIMenuDirectorExt::PushChatTextEvent(bool bTemp) {
    if (UIMenuDirector* d = Director()) d->PushChatTextEvent(bTemp);
}

void UIMenuDirectorExt::SetShowChatText(bool show) {
    if (UIMenuDirector* d = Director()) d->isShowChatText = show;
}
