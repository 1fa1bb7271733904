// UIChatBtnEvent: a button of the chat panel; a click does what its `buttonName` names.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEventReceiver.h"

// One component type serves the whole chat panel: each button holds just its own action value,
// which its click handler takes no argument to tell.
class UIChatBtnEvent : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    // Same-numbered quick and execute commands lie 6 apart: QuickCommand3 is 9, ExecuteCommand3 is
    // 15. Phrase values equal the 1 to 6 that UIChatDirector::QuickPhraseBtnPressed accepts.
    enum class ButtonName : int {
        Nil = 0,
        QuickPhrase1 = 1,
        QuickPhrase2 = 2,
        QuickPhrase3 = 3,
        QuickPhrase4 = 4,
        QuickPhrase5 = 5,
        QuickPhrase6 = 6,
        QuickCommand1 = 7,
        QuickCommand2 = 8,
        QuickCommand3 = 9,
        QuickCommand4 = 10,
        QuickCommand5 = 11,
        QuickCommand6 = 12,
        ExecuteCommand1 = 13,
        ExecuteCommand2 = 14,
        ExecuteCommand3 = 15,
        ExecuteCommand4 = 16,
        ExecuteCommand5 = 17,
        ExecuteCommand6 = 18,
        PopCommand = 19,
        PushCommand = 20,
    };

    ButtonName buttonName = ButtonName::Nil;

    void OnClick() override;

    static void Register();
};
