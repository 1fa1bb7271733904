// The front end as the round rules see it: the game-wide events the round controller subscribes
// to, and the panel operations the round calls to show results, death and the chat lines.
#pragma once

#include <string>

#include "platform/engine/Event.h"

// The panel director (`UIMenuDirector`) owns the game-wide events; it sits above the round, so the
// events the round listens to are defined here and the director exposes these very objects under
// its own names (`UIMenuDirector::OnGameOver` is `ZTRoundEvents::OnGameOver`). They are static and
// outlive scenes; every subscriber unsubscribes when disabled.
struct ZTRoundEvents {
    static cb::Event<> OnGameOver;
    static cb::Event<> OnGamePaused;
    static cb::Event<> OnGamePlay;
    static cb::Event<> OnGameRestart;
    static cb::Event<> OnGameResume;
    static cb::Event<> OnZTRestart;
    static cb::Event<> OnRespawn;
    static cb::Event<std::string> OnSendMsg;
    static cb::Event<> OnZTStart;
};

// The button front and panel director operations the round calls. `UIMenuDirectorExt` implements
// it and sets `mInstance` when created (clearing it when destroyed, if it still points to itself).
// With no front end in the scene (headless rounds, tests) the calls are skipped.
class ZTRoundPanels {
  public:
    virtual ~ZTRoundPanels();
    static ZTRoundPanels* mInstance;

    // 0: you-win panel, 1: you-lose panel, 2: you-die panel; other values show nothing.
    virtual void ZTGameOverEvent(int iTag) = 0;
    // Hides the you-die panel.
    virtual void ZTDiePanelPushEvent() = 0;
    // Fades the received chat lines out (true) or in (false); `UIMenuDirector.PushChatTextEvent`.
    virtual void PushChatTextEvent(bool bTemp) = 0;
    // `UIMenuDirector.isShowChatText`.
    virtual void SetShowChatText(bool show) = 0;

  protected:
    ZTRoundPanels() = default;
};
