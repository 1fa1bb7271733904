// The chat field's submit handler.
#include "frontend/UIInputOnSubmit.h"

#include "frontend/UIMenuDirector.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UILabel.h"

// Sends the submitted chat line through the menu director and then lowers the chat text again. The
// argument only decides whether there is anything to send; the words come from showLabel, with '|'
// removed.
void UIInputOnSubmit::OnSubmit(std::string str) {
    UIMenuDirector* d = UIMenuDirector::mInstance;
    if (str.empty()) {
        cb::Log::Info("str == null");
    } else if (d && showLabel) {
        d->GenSendMsgEvent(StringFix(showLabel->text()));
    }
    if (d) d->ResetChatTextPosition();
}

// Drops every '|', including any the player typed.
std::string UIInputOnSubmit::StringFix(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (char c : str)
        if (c != '|') out += c;
    return out;
}

void UIInputOnSubmit::Register() {
    cb::RegisterComponent<UIInputOnSubmit>("UIInputOnSubmit")
        .Field("showLabel", &UIInputOnSubmit::showLabel)
        .Message("OnSubmit", &UIInputOnSubmit::OnSubmit);
}
