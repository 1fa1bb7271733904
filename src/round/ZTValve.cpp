// The valve's presence, its knock and its staggered rotation refresh.
#include "round/ZTValve.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "round/ZTDoor.h"
#include "round/ZTGame.h"
#include "round/ZTProp.h"
#include "round/ZTSceneEffects.h"
#include "round/ZTStaggeredRefresh.h"

// The local rotation found at Awake becomes the up pose, and the same rotation turned 90 degrees
// about the right axis the down pose. SetDoorValveState flips the state and drives the doors that
// share the valve's m_DoorID. Update follows isVisible and the state field, so a change made to
// either from elsewhere also reaches the scene.
void ZTValve::Awake() {
    m_UpRotation = transform->localRotation();
    m_DownRotation = m_UpRotation * cb::Quaternion::AngleAxis(90.0f, cb::Vector3::right());
    LookUpParts();
}

// Scene-set fields of an object built in code arrive after Awake; look again before the first frame.
void ZTValve::Start() {
    LookUpParts();
}

void ZTValve::LookUpParts() {
    if (!myMeshRender) myMeshRender = gameObject;
    m_RefreshFrameCount = ZTRefreshPhase(static_cast<int>(m_DoorID));
    if (m_ParentStatic) {
        m_ParentStatic_ZTProp = m_ParentStatic->GetComponent<ZTProp>();
        m_ParentStatic_BoxCollider = m_ParentStatic->GetComponent<cb::BoxCollider>();
    }
}

void ZTValve::ShowModel(bool shown) {
    ZTSetRendererEnabled(myMeshRender, shown);
    mModelApplied = true;
    mModelShown = shown;
}

void ZTValve::Update() {
    // mModelApplied forces the first pass, because mModelShown could equal isVisible before the
    // renderer was ever set.
    if (!mModelApplied || mModelShown != isVisible) {
        ShowModel(isVisible);
        // A placed valve makes its base part of the wall: nothing can be put there again.
        if (isVisible && m_ParentStatic_ZTProp) m_ParentStatic_ZTProp->m_Propstate = ZTPropState::PropInWall;
        // Hiding the valve later does not undo this: the collider stays off and the base stays
        // PropInWall.
        if (isVisible && m_ParentStatic_BoxCollider) m_ParentStatic_BoxCollider->SetEnabled(false);
    }
    UpdateValveState();
}

void ZTValve::SetDoorValveState() {
    if (!isVisible) return;
    // Down becomes up and closes the doors; up becomes down and opens them.
    const bool nowUp = m_Doorvalvestate == ZTDoorValveState::DoorValveDown;
    m_Doorvalvestate = nowUp ? ZTDoorValveState::DoorValveUp : ZTDoorValveState::DoorValveDown;
    if (ZTGame* game = ZTGame::mInstance) {
        for (const auto& goDoor : game->goDoors) {
            if (!goDoor) continue;
            ZTDoor* door = goDoor->GetComponent<ZTDoor>();
            // The loop does not stop at a match, so several doors with the same id move together.
            if (!door || door->m_DoorID != m_DoorID) continue;
            if (nowUp)
                door->DoorClose();
            else
                door->DoorOpen();
        }
    }
    UpdateValveState();
}

void ZTValve::UpdateValveState() {
    // Outside its refresh frame the new rotation waits for a later Update, though the doors have
    // already been told.
    if (!ZTIsRefreshFrame(m_RefreshFrameCount)) return;
    transform->SetLocalRotation(m_Doorvalvestate == ZTDoorValveState::DoorValveDown ? m_DownRotation
                                                                                    : m_UpRotation);
}
