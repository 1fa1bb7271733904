// The prison door's open and close and its staggered rotation refresh.
#include "round/ZTDoor.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "round/ZTStaggeredRefresh.h"

void ZTDoor::Awake() {
    m_CloseRotation = transform->localRotation();
    m_OpenRotation = m_CloseRotation * cb::Quaternion::AngleAxis(90.0f, cb::Vector3::forward());
    m_RefreshFrameCount = ZTRefreshPhase(static_cast<int>(m_DoorID));
}

// The door id is scene-set after Awake when the object is built in code; take it again here.
void ZTDoor::Start() {
    m_RefreshFrameCount = ZTRefreshPhase(static_cast<int>(m_DoorID));
}

void ZTDoor::Update() {
    if (ZTIsRefreshFrame(m_RefreshFrameCount)) ApplyRotation();
}

void ZTDoor::DoorOpen() {
    if (m_Doorstate != ZTDoorState::DoorClose) return;
    m_Doorstate = ZTDoorState::DoorOpen;
    transform->SetLocalRotation(m_OpenRotation);
}

void ZTDoor::DoorClose() {
    if (m_Doorstate != ZTDoorState::DoorOpen) return;
    m_Doorstate = ZTDoorState::DoorClose;
    transform->SetLocalRotation(m_CloseRotation);
}

void ZTDoor::ApplyRotation() {
    transform->SetLocalRotation(m_Doorstate == ZTDoorState::DoorOpen ? m_OpenRotation : m_CloseRotation);
}
