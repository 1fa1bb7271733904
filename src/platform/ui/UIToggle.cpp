// UIToggle: check state, groups and change notification.
#include "platform/ui/UIToggle.h"

#include "UIRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIWidget.h"

namespace cb {
namespace {
// Keeps a check state per toggle and lets one toggle of a group switch the others off. OnClick
// decides whether a click may change the state, and SetChecked passes the change to Apply, which
// updates the group, the check sprite and the listeners in that order. gCurrent names the toggle
// whose listeners are running.
UIToggle* gCurrent = nullptr;
// Every toggle of every world, so that a group can be found even among disabled objects.
std::vector<UIToggle*>& AllToggles() {
    static std::vector<UIToggle*> toggles;
    return toggles;
}
}  // namespace

UIToggle* UIToggle::current() {
    return gCurrent;
}

UIToggle::UIToggle() {
    AllToggles().push_back(this);
}
UIToggle::~UIToggle() {
    std::erase(AllToggles(), this);
}

void UIToggle::Awake() {
    UICollider::Ensure(gameObject);
    // A state set through Apply before Awake wins over startsChecked.
    if (!initialised_) {
        initialised_ = true;
        checked_ = startsChecked;
    }
    if (checkSprite) checkSprite->SetAlpha(checked_ ? 1.0f : 0.0f);
}

void UIToggle::OnEnable() {}
void UIToggle::OnDisable() {}

void UIToggle::SetChecked(bool checked) {
    Apply(checked, true);
}

void UIToggle::Apply(bool checked, bool notify) {
    initialised_ = true;
    if (checked && group != 0) {
        World* world = &gameObject->world();
        // Walks a copy, because listeners called by Apply may create toggles and so grow the list.
        // The others go off first, so their listeners run before this toggle's own. The nested
        // calls pass false and therefore skip this loop.
        for (UIToggle* other : std::vector<UIToggle*>(AllToggles()))
            if (other != this && other->group == group && &other->gameObject->world() == world &&
                other->checked_)
                other->Apply(false, notify);
    }
    if (checked == checked_) return;
    checked_ = checked;
    if (checkSprite) {
        checkSprite->SetAlpha(checked ? 1.0f : 0.0f);
        checkSprite->MarkAsChanged();
    }
    if (!notify) return;
    // Saved and restored because a listener may change another toggle, which nests one
    // notification in another.
    UIToggle* previous = gCurrent;
    gCurrent = this;
    onChange.Raise(checked);
    GameObject* receiver = eventReceiver ? eventReceiver.get() : nullptr;
    if (receiver && !functionName.empty())
        receiver->SendMessage(functionName, checked, SendMessageOptions::DontRequireReceiver);
    gCurrent = previous;
}

void UIToggle::OnClick() {
    if (!enabled()) return;
    if (group == 0)
        SetChecked(!checked_);
    else if (!checked_)
        SetChecked(true);
    else if (optionCanBeNone)
        SetChecked(false);
}

void UIToggle::Register() {
    RegisterComponent<UIToggle>("UIToggle")
        .Field("group", &UIToggle::group)
        .Field("startsChecked", &UIToggle::startsChecked)
        .Field("optionCanBeNone", &UIToggle::optionCanBeNone)
        .Field("checkSprite", &UIToggle::checkSprite)
        .Field("eventReceiver", &UIToggle::eventReceiver)
        .Field("functionName", &UIToggle::functionName);
}

}  // namespace cb
