// UIChatDirector: the chat panel: the six phrases and six action calls sent as chat lines, the six
// actions the player's own character performs, and the command bar that slides in and out.
#pragma once

#include "controls/ZTCommandEvents.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Task.h"
#include "round/ZTVocabulary.h"

// Lines leave through the panel director's `GenSendMsgEvent` (whose subscribers name the sender,
// filter the words and broadcast), so this panel never talks to a session itself.
class UIChatDirector : public cb::Behaviour {
  public:
    using GetCommandEventHandler = void (*)(ZTActionStatus);

    static UIChatDirector* mInstance;
    // The movement controller plays the action on the local player; the event carries the
    // `ZTActionStatus` value, the one the controls listen to.
    static inline cb::Event<int>& OnGetCommand = ZTCommandEvents::OnGetCommand;

    cb::Ref<cb::GameObject> commandBar;
    cb::Ref<cb::GameObject> popCommandBtn;
    // Where the bar rests while slid out, in its parent's units; (0.3, 0, 0) as the rule gives it,
    // which a scene in the toolkit's virtual units (1280 x 720) sets to a visible distance.
    cb::Vector3 commandBarOutPosition{0.3f, 0.0f, 0.0f};

    ~UIChatDirector() override;
    void Awake() override;

    // 1 "Let's cooperate!" .. 6 "Fight a duel with me, guys!"; other numbers send nothing.
    void QuickPhraseBtnPressed(int iTemp);
    // "Sit down!", "Crouch!", "Push up!", "Dance!", "Happy!", "Hug!"; other statuses send nothing.
    void QuickCommandBtnPressed(ZTActionStatus statu);
    void ExecuteCommandBtnPressed(ZTActionStatus statu);
    void GenGetCommandEvent(ZTActionStatus statu);
    void PopCommandBtnPressed();
    void PushCommandBtnPressed();

    static void Register();

  private:
    cb::Task ShowPopButtonAfter(float seconds);
};
