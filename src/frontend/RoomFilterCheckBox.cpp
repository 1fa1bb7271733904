// The room filter boxes: exclusive, and a change rebuilds the room list from the next listing.
#include "frontend/RoomFilterCheckBox.h"

#include "frontend/WVTConnectMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIToggle.h"

// Makes one box of a group the room filter. Start takes the connect menu from the parent object;
// without it a click only moves the check mark. OnClick clears the listed boxes before checking
// its own, then stores its position in the list as the filter, so the third box gives 2.
void RoomFilterCheckBox::Start() {
    cb::Transform* parent = transform->parent();
    connectMenu_ = parent ? parent->gameObject->GetComponent<WVTConnectMenu>() : nullptr;
}

void RoomFilterCheckBox::OnClick() {
    if (!enabled()) return;
    for (const cb::Ref<cb::UIToggle>& box : otherPlayerNumChkList)
        if (box) box->SetChecked(false);
    if (auto* own = GetComponent<cb::UIToggle>()) own->SetChecked(true);
    if (connectMenu_) {
        for (std::size_t i = 0; i < otherPlayerNumChkList.size(); ++i)
            if (otherPlayerNumChkList[i].get() == GetComponent<cb::UIToggle>())
                connectMenu_->roomFilter = static_cast<int>(i);
        connectMenu_->RemoveAllRoomObjs();
        connectMenu_->ResetViewCameraPos();
    }
}
