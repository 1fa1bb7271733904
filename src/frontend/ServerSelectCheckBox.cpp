// A region button: checked while its region is the connect menu's; a click asks for that region.
#include "frontend/ServerSelectCheckBox.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIToggle.h"

namespace {
// Gives the parent's object, or null at the top of the hierarchy; both the polling and the click
// reach the connect menu this way.
cb::GameObject* Parent(const cb::Transform* transform) {
    cb::Transform* parent = transform->parent();
    return parent ? parent->gameObject : nullptr;
}
}  // namespace

// The check mark follows the menu's current region every frame, so a click need not set it and a
// region changed elsewhere shows too.
void ServerSelectCheckBox::Update() {
    cb::GameObject* parent = Parent(transform);
    auto* menu = parent ? parent->GetComponent<WVTConnectMenu>() : nullptr;
    auto* box = GetComponent<cb::UIToggle>();
    if (!menu || !box) return;
    const bool chosen = menu->tCurServer == mServertag;
    if (box->isChecked() != chosen) box->SetChecked(chosen);
}

void ServerSelectCheckBox::OnClick() {
    if (!enabled()) return;
    // The region travels as an int.
    if (cb::GameObject* parent = Parent(transform))
        parent->SendMessage("SwitchToServer", static_cast<int>(mServertag),
                            cb::SendMessageOptions::DontRequireReceiver);
}
