// The chat panel's buttons.
#include "frontend/UIChatBtnEvent.h"

#include <array>
#include <string>

#include "frontend/UIChatDirector.h"
#include "platform/engine/TypeRegistry.h"

namespace {

// The order of the action calls and of the own actions alike.
constexpr std::array<ZTActionStatus, 6> kActions = {ZTActionStatus::Dance,  ZTActionStatus::SitDown,
                                                    ZTActionStatus::Crouch, ZTActionStatus::PushUp,
                                                    ZTActionStatus::Happy,  ZTActionStatus::Hug};

}  // namespace

// The button's number selects the group and the entry within it. 1 to 6 go out unchanged as quick
// phrases; 7 to 12 and 13 to 18 are shifted down to 0 to 5 to index kActions, so 9 and 15 both
// give Crouch. The range tests depend on the enumerators' values, so renumbering them redirects
// clicks.
void UIChatBtnEvent::OnClick() {
    UIChatDirector* d = UIChatDirector::mInstance;
    if (!enabled() || !d) return;
    const int v = static_cast<int>(buttonName);
    if (v >= 1 && v <= 6)
        d->QuickPhraseBtnPressed(v);
    else if (v >= 7 && v <= 12)
        d->QuickCommandBtnPressed(kActions[static_cast<std::size_t>(v - 7)]);
    else if (v >= 13 && v <= 18)
        d->ExecuteCommandBtnPressed(kActions[static_cast<std::size_t>(v - 13)]);
    else if (buttonName == ButtonName::PopCommand)
        d->PopCommandBtnPressed();
    else if (buttonName == ButtonName::PushCommand)
        d->PushCommandBtnPressed();
}

void UIChatBtnEvent::Register() {
    using B = ButtonName;
    std::vector<std::pair<std::string, B>> names = {
        {"Nil", B::Nil}, {"PopCommand", B::PopCommand}, {"PushCommand", B::PushCommand}};
    // Builds the names with the offsets OnClick undoes: i = 3 gives QuickPhrase3 as 3,
    // QuickCommand3 as 9 and ExecuteCommand3 as 15.
    for (int i = 1; i <= 6; ++i) {
        names.emplace_back("QuickPhrase" + std::to_string(i), static_cast<B>(i));
        names.emplace_back("QuickCommand" + std::to_string(i), static_cast<B>(i + 6));
        names.emplace_back("ExecuteCommand" + std::to_string(i), static_cast<B>(i + 12));
    }
    // Assigning replaces the enum's whole name table.
    cb::EnumNames<B>::members = std::move(names);
    cb::RegisterComponent<UIChatBtnEvent>("UIChatBtnEvent").Field("buttonName", &UIChatBtnEvent::buttonName);
}
