// The ladder slot: its model follows its presence, and a placed ladder becomes climbable.
#include "round/ZTLadder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "round/ZTProp.h"
#include "round/ZTSceneEffects.h"

// Shows or hides the ladder model as isVisible changes and moves a visible prop from PropNotInUse
// to PropInWall; other prop states are left alone.
void ZTLadder::Awake() {
    m_Prop = GetComponent<ZTProp>();
    if (!myMeshRender) myMeshRender = gameObject;
}

void ZTLadder::Start() {
    if (!m_Prop) m_Prop = GetComponent<ZTProp>();
    // Runs from bottom to top and is not normalised, so its length is the distance between the two
    // ends.
    if (ladderBottom && ladderTop)
        climbDirection = ladderTop->transform->position() - ladderBottom->transform->position();
}

void ZTLadder::Update() {
    // mModelApplied forces the first pass, when mModelShown does not yet tell what the renderer
    // shows.
    if (!mModelApplied || mModelShown != isVisible) {
        ZTSetRendererEnabled(myMeshRender, isVisible);
        mModelApplied = true;
        mModelShown = isVisible;
    }
    if (isVisible && m_Prop && m_Prop->m_Propstate == ZTPropState::PropNotInUse)
        m_Prop->m_Propstate = ZTPropState::PropInWall;
}
