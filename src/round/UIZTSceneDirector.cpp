// The round screen's countdown lines and its switch to the spectator's controls.
#include "round/UIZTSceneDirector.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "round/ZTRoundFrontEnd.h"
#include "round/ZTRoundSession.h"

UIZTSceneDirector* UIZTSceneDirector::mInstance = nullptr;
cb::Event<> UIZTSceneDirector::OnRun;
cb::Event<> UIZTSceneDirector::OnChangeView;

void UIZTSceneDirector::Update() {
    if (iCounterCount <= 0) return;
    if (fTime >= 1.0f) {
        if (ZTRoundSession::mInstance)
            ZTRoundSession::mInstance->BroadcastMessageOnline(std::to_string(iCounterCount) +
                                                              " seconds until arena death match!");
        --iCounterCount;
        fTime = 0.0f;
    } else {
        fTime += cb::Time::deltaTime();
    }
}

void UIZTSceneDirector::ArenaDeathMatchCounter(int n) {
    cb::Log::Info("ArenaDeathMatchCounter");
    iCounterCount = n;
    fTime = 1.0f;  // the first line goes out in the next frame
    if (ZTRoundPanels::mInstance) {
        ZTRoundPanels::mInstance->PushChatTextEvent(false);
        ZTRoundPanels::mInstance->SetShowChatText(true);
    }
}

void UIZTSceneDirector::SetControlPanelActive(bool active) {
    if (controlPanel)
        controlPanel->SetActive(active);
    else
        cb::Log::Info("controlPanel == null");
    if (commandPanel)
        commandPanel->SetActive(active);
    else
        cb::Log::Info("commandPanel == null");
    if (!changeViewBtn) {
        cb::Log::Info("changeViewBtn == null");
        return;
    }
    changeViewBtn->SetActive(!active);
    if (ZTRoundSession::mInstance)
        ZTRoundSession::mInstance->mMessageList.push_back("You are now in the Spectator Mode.");
}
