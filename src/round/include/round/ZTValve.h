// A valve: fixed in a prison wall from the start, or carried by a player and put onto an empty
// valve base. Turning a present valve opens or closes every door of its door id.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "round/ZTVocabulary.h"

namespace cb {
class BoxCollider;
class GameObject;
}  // namespace cb
class ZTProp;

class ZTValve : public cb::Behaviour {
  public:
    ZTDoorValveState m_Doorvalvestate = ZTDoorValveState::DoorValveUp;
    ZTDoorID m_DoorID = ZTDoorID::DoorIDNULL;
    ZTValveID m_ValveID = ZTValveID::ValveID1;
    cb::Quaternion m_UpRotation;
    cb::Quaternion m_DownRotation;
    // The valve's own model (this object unless the scene names another), switched through its
    // renderers when presence changes and once in the first frame.
    cb::Ref<cb::GameObject> myMeshRender;
    // Present in the prison. The world state's lists make fixed valves present and placeable ones
    // absent when they are built.
    bool isVisible = true;
    // The valve base of a placeable valve, scene-set; none for a fixed valve.
    cb::Ref<cb::GameObject> m_ParentStatic;
    cb::Ref<ZTProp> m_ParentStatic_ZTProp;
    cb::Ref<cb::BoxCollider> m_ParentStatic_BoxCollider;
    int m_RefreshFrameCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The knock, on a present valve only: down -> up closes the doors of its id, up -> down opens them.
    void SetDoorValveState();
    // Turns the valve to its state's rotation, in its phase frame only.
    void UpdateValveState();

  private:
    void LookUpParts();
    void ShowModel(bool shown);

    bool mModelApplied = false;
    bool mModelShown = false;
};
