// A prison door: opened and closed by the valves that share its door id.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "round/ZTVocabulary.h"

// The state is written by the valves' knock on the host and by the world state on every device;
// the door only turns to match it, in its own phase of a ten-frame cycle, so that the doors of a
// prison do not all refresh in the same frame.
class ZTDoor : public cb::Behaviour {
  public:
    ZTDoorState m_Doorstate = ZTDoorState::DoorClose;
    ZTDoorID m_DoorID = ZTDoorID::DoorIDNULL;
    cb::Quaternion m_OpenRotation;
    cb::Quaternion m_CloseRotation;
    // m_DoorID / 3; a door id of DoorIDNULL gives a phase no frame matches.
    int m_RefreshFrameCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Open at once (state and rotation) when closed; nothing when already open.
    void DoorOpen();
    // Close at once when open; nothing when already closed.
    void DoorClose();
    // Turns the door to its state's rotation.
    void ApplyRotation();
};
