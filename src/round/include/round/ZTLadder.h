// A ladder slot: empty until a player puts a carried ladder into it, then climbable.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "round/ZTVocabulary.h"

namespace cb {
class GameObject;
}
class ZTProp;

class ZTLadder : public cb::Behaviour {
  public:
    cb::Ref<cb::GameObject> ladderBottom;
    cb::Ref<cb::GameObject> ladderTop;
    ZTLadderID m_LadderID = ZTLadderID::LadderID1;
    // The slot's model (this object unless the scene names another).
    cb::Ref<cb::GameObject> myMeshRender;
    // A ladder has been placed into the slot.
    bool isVisible = false;
    // The prop component on this object: PropInWall once placed, which the climbing control reads.
    cb::Ref<ZTProp> m_Prop;
    // Top minus bottom, computed once at the first frame; zero before.
    cb::Vector3 climbDirection{0.0f, 0.0f, 0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;

    cb::Vector3 ClimbDirection() const { return climbDirection; }

  private:
    bool mModelApplied = false;
    bool mModelShown = false;
};
