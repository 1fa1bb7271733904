// The practice robber's chat: a phrase soon after it enters the arena, an action call from a fighter,
// and the action of every call another player sends, all through the chat panel's own buttons.
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "PracticeRobber.h"
#include "frontend/UIChatDirector.h"
#include "frontend/UIMenuDirector.h"
#include "platform/engine/Time.h"
#include "session/RoomLink.h"
#include "session/ZTMultiplayerManager.h"

namespace {

struct Call {
    const char* line;
    ZTActionStatus action;
    const char* name;
};
// The command bar's calls, as the chat director words them.
constexpr std::array<Call, 6> kCalls = {{{"Dance!", ZTActionStatus::Dance, "Dance"},
                                         {"Sit down!", ZTActionStatus::SitDown, "SitDown"},
                                         {"Crouch!", ZTActionStatus::Crouch, "Crouch"},
                                         {"Push up!", ZTActionStatus::PushUp, "PushUp"},
                                         {"Happy!", ZTActionStatus::Happy, "Happy"},
                                         {"Hug!", ZTActionStatus::Hug, "Hug"}}};

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Opens the chat panel the way its button does, so its director is awake and shown.
UIChatDirector* OpenChat() {
    UIMenuDirector* menu = UIMenuDirector::mInstance;
    if (!menu) return nullptr;
    menu->PopPanel(UIMenuDirector::PanelTag::ChatPanel);
    return UIChatDirector::mInstance;
}

void CloseChat() {
    if (UIMenuDirector* menu = UIMenuDirector::mInstance)
        menu->PushPanel(UIMenuDirector::PanelTag::ChatPanel);
}

}  // namespace

void PracticeRobber::Chat() {
    ZTMultiplayerManager& session = *ZTMultiplayerManager::mInstance;
    const std::string self = session.GetMyNickName() + " : ";
    AnswerCalls();
    // Each robber its own moment and phrase, by its member number (no draw: the arena's other
    // choices keep their random sequence).
    const int number = std::atoi(session.myPlayerInfo->mId.c_str());
    if (chatted_ || cb::Time::time() < arenaSince_ + 2.0f + static_cast<float>(number % 4)) return;
    chatted_ = true;
    UIChatDirector* chat = OpenChat();
    if (!chat) return;
    if (fighter)
        chat->QuickCommandBtnPressed(ZTActionStatus::Dance);
    else
        chat->QuickPhraseBtnPressed(1 + number % 6);
    CloseChat();
    if (!session.mMessageList.empty() && session.mMessageList.back().rfind(self, 0) == 0)
        Say("said: " + session.mMessageList.back().substr(self.size()));
}

void PracticeRobber::ListenToChat() {
    RoomLink* link = RoomLink::Current();
    if (!link) return;
    chatLink_ = link;
    chatSub_ = link->CallReceived.Subscribe([this](const cb::RemoteCall& call) {
        if (call.method != "AddMessageOnline" || call.args.empty()) return;
        if (const auto* line = std::get_if<std::string>(&call.args[0])) heard_.push_back(*line);
    });
}

void PracticeRobber::StopListening() {
    // The program may have taken its link down first.
    if (chatLink_ && RoomLink::Current() == chatLink_) chatLink_->CallReceived.Unsubscribe(chatSub_);
    chatLink_ = nullptr;
}

void PracticeRobber::AnswerCalls() {
    std::vector<std::string> lines;
    lines.swap(heard_);
    for (const std::string& line : lines) {
        Say("heard: " + line);
        for (const Call& call : kCalls)
            if (EndsWith(line, std::string(" : ") + call.line)) {
                if (UIChatDirector* chat = OpenChat()) {
                    chat->ExecuteCommandBtnPressed(call.action);
                    CloseChat();
                    Say(std::string("did: ") + call.name);
                }
                break;
            }
    }
}
