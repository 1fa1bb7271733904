// The chat panel's director.
#include "frontend/UIChatDirector.h"

#include <string>

#include "frontend/UIMenuDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UITweener.h"

// Turns the chat panel's buttons into chat lines, action events and movement of the command bar.
// Phrase and quick-command buttons pick a fixed line, and Send passes it to the menu director. The
// execute button raises OnGetCommand with the action's number instead, so nothing is written to
// the chat. The pop and push handlers slide the bar in and out and swap it with the button that
// opens it.
UIChatDirector* UIChatDirector::mInstance = nullptr;

namespace {

// With no menu director alive the line is dropped without notice.
void Send(const char* line) {
    if (UIMenuDirector::mInstance) UIMenuDirector::mInstance->GenSendMsgEvent(line);
}

}  // namespace

UIChatDirector::~UIChatDirector() {
    // A newer instance may have taken over the pointer in Awake, so only the current holder clears
    // it.
    if (mInstance == this) mInstance = nullptr;
}

void UIChatDirector::Awake() {
    mInstance = this;
}

void UIChatDirector::QuickPhraseBtnPressed(int iTemp) {
    static const char* const kPhrases[] = {"Let's cooperate!",   "Don't run.",
                                           "Where are you?",     "Can i be your friend?",
                                           "Don't Kill Me Plz!", "Fight a duel with me, guys!"};
    // Button numbers start at 1: 1 sends "Let's cooperate!" from index 0 and 6 sends the last
    // phrase. Other numbers send nothing, so the array is not read out of bounds.
    if (iTemp >= 1 && iTemp <= 6) Send(kPhrases[iTemp - 1]);
}

void UIChatDirector::QuickCommandBtnPressed(ZTActionStatus statu) {
    using S = ZTActionStatus;
    switch (statu) {
        case S::SitDown:
            return Send("Sit down!");
        case S::Crouch:
            return Send("Crouch!");
        case S::PushUp:
            return Send("Push up!");
        case S::Dance:
            return Send("Dance!");
        case S::Happy:
            return Send("Happy!");
        case S::Hug:
            return Send("Hug!");
        default:
            return;
    }
}

void UIChatDirector::ExecuteCommandBtnPressed(ZTActionStatus statu) {
    GenGetCommandEvent(statu);
}

void UIChatDirector::GenGetCommandEvent(ZTActionStatus statu) {
    OnGetCommand.Raise(static_cast<int>(statu));
}

void UIChatDirector::PopCommandBtnPressed() {
    if (commandBar) cb::TweenPosition::Begin(commandBar, 0.2f, {0, 0, 0}, cb::UITweenMethod::EaseOut);
    if (popCommandBtn) popCommandBtn->SetActive(false);
}

void UIChatDirector::PushCommandBtnPressed() {
    if (commandBar)
        cb::TweenPosition::Begin(commandBar, 0.2f, commandBarOutPosition, cb::UITweenMethod::EaseOut);
    // The wait equals the slide's 0.2 seconds, so the open button returns once the bar has moved
    // out.
    StartCoroutine(ShowPopButtonAfter(0.2f));
}

cb::Task UIChatDirector::ShowPopButtonAfter(float seconds) {
    co_await cb::Seconds(seconds);
    if (popCommandBtn) popCommandBtn->SetActive(true);
}

void UIChatDirector::Register() {
    using D = UIChatDirector;
    // The quoted names are separate from the C++ identifiers, so renaming a member does not rename
    // its registration.
    cb::RegisterComponent<D>("UIChatDirector")
        .Field("commandBar", &D::commandBar)
        .Field("popCommandBtn", &D::popCommandBtn)
        .Field("commandBarOutPosition", &D::commandBarOutPosition)
        .Message("PopCommandBtnPressed", &D::PopCommandBtnPressed)
        .Message("PushCommandBtnPressed", &D::PushCommandBtnPressed)
        .Message("QuickPhraseBtnPressed", &D::QuickPhraseBtnPressed);
}
